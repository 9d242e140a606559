// Reading dialog descriptions: the window, the tree of controls with their
// attributes, and clear errors for text that is not a description.
#include "orvcom/com_error.h"
#include "sample_form.h"

#include <gtest/gtest.h>
#include <string>

namespace orv::testing {
namespace {

TEST(DialogDescriptionTest, TheWindowAndTheTreeOfControlsAreRead) {
    const auto d = SampleForm();
    EXPECT_EQ(d.name, u"frmSample");
    EXPECT_EQ(d.caption, u"Sample");
    EXPECT_EQ(d.border, forms::BorderStyle::FixedDialog);
    EXPECT_EQ(d.start, forms::StartUpPosition::CentreOwner);
    EXPECT_FALSE(d.showInTaskbar);
    EXPECT_EQ(d.clientWidth, 3000);
    EXPECT_EQ(d.clientHeight, 2000);
    ASSERT_EQ(d.controls.size(), 6u);
    const auto& frame = d.controls[3];
    EXPECT_EQ(frame.kind, forms::ControlKind::Frame);
    EXPECT_EQ(frame.name, u"fraGroup");
    EXPECT_EQ(frame.index, 3);
    EXPECT_EQ(frame.place, (forms::Bounds{1100, 500, 1800, 900}));
    ASSERT_EQ(frame.children.size(), 3u);
    EXPECT_EQ(frame.children[1].name, u"optRight");
    EXPECT_EQ(frame.children[1].kind, forms::ControlKind::OptionButton);
    EXPECT_TRUE(d.controls[4].isDefault);
    EXPECT_FALSE(d.controls[4].isCancel);
    EXPECT_TRUE(d.controls[5].isCancel);
    EXPECT_EQ(d.controls[0].index, forms::NoIndex);
}

TEST(DialogDescriptionTest, StringsKeepBlanksAndEscapesAndTabsKeepTheirOrder) {
    const auto d =
        forms::ParseDialogDescription("# comment\n\nform f caption=\"Say \\\"hi\\\" \\\\ \"\n"
                                      "    tabs t tab=\"One \" tab=\"Two\" visible=no enabled=no\n"
                                      "        label l caption=\"\xC3\xA9 \"\n");
    EXPECT_EQ(d.caption, u"Say \"hi\" \\ ");
    ASSERT_EQ(d.controls.size(), 1u);
    EXPECT_EQ(d.controls[0].tabCaptions, (std::vector<std::u16string>{u"One ", u"Two"}));
    EXPECT_FALSE(d.controls[0].visible);
    EXPECT_FALSE(d.controls[0].enabled);
    EXPECT_EQ(d.controls[0].children.at(0).caption, u"\u00e9 ");
}

TEST(DialogDescriptionTest, AFormBuiltFromItHoldsTheDescribedState) {
    forms::Form form(SampleForm());
    const auto& inside = form.Get<forms::Label>(u"lblInside");
    EXPECT_EQ(inside.Caption(), u"Inside");
    EXPECT_EQ(inside.Container(), &form.Get<forms::Frame>(u"fraGroup", 3));
    EXPECT_EQ(form.Get<forms::OptionButton>(u"optTop").Container(), nullptr);
    EXPECT_EQ(form.Caption(), u"Sample");
    EXPECT_EQ(form.Border(), forms::BorderStyle::FixedDialog);
}

TEST(DialogDescriptionTest, TextThatIsNoDescriptionFailsNamingTheLine) {
    struct Case {
        const char* text;
        const char16_t* mentions;
    };
    const Case cases[] = {
        {"", u"no form"},
        {"label l\n", u"line 1"},
        {"form f\nform g\n", u"line 2"},
        {"form f\n    widget w\n", u"unknown value 'widget'"},
        {"form f\n        label l\n", u"deeper"},
        {"form f\n   label l\n", u"multiple of four"},
        {"form f\n\tlabel l\n", u"tabs"},
        {"form f\n    label l\n        label m\n", u"only a form"},
        {"form f\n    label l colour=red\n", u"no attribute 'colour'"},
        {"form f\n    combo c caption=\"x\"\n", u"no attribute 'caption'"},
        {"form f\n    label l left=ten\n", u"whole number"},
        {"form f\n    label l left=\"10\"\n", u"whole number"},
        {"form f\n    label l caption=plain\n", u"quoted"},
        {"form f\n    label l caption=\"open\n", u"unterminated"},
        {"form f\n    label l caption=\"a\\n\"\n", u"escape"},
        {"form f\n    label l visible=maybe\n", u"yes or no"},
        {"form f border=round\n", u"unknown value 'round'"},
        {"form f\n    label\n", u"has no name"},
        {"form f\n    label l left\n", u"key=value"},
        {"form f\n    label a(x)\n", u"index"},
        {"form f\n    label a(1\n", u"control-array"},
        {"form f\n    label a(1)\n    label a(1)\n", u"used twice"},
        {"form f\n    frame a\n        label l\n    frame b\n        label l\n", u"used twice"},
    };
    for (const auto& c : cases) {
        try {
            forms::ParseDialogDescription(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const com::ComError& error) {
            EXPECT_EQ(error.status(), E_INVALIDARG) << c.text;
            EXPECT_NE(error.description().find(c.mentions), std::u16string::npos)
                << c.text << " gave: " << error.what();
        }
    }
}

} // namespace
} // namespace orv::testing
