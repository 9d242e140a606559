// Option buttons: one group per container, and Click on every switch-on.
#include "orvcom/text.h"
#include "sample_form.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace orv::testing {
namespace {

class OptionButtonTest : public ::testing::Test {
protected:
    forms::Form form{SampleForm()};
    std::map<std::u16string, int> clicks;

    void SetUp() override {
        for (const auto* name : {u"optTop", u"optBottom", u"optLeft", u"optRight"})
            Button(name).Click.Connect([this, name] { ++clicks[name]; });
    }
    forms::OptionButton& Button(std::u16string_view name) {
        return form.Get<forms::OptionButton>(name);
    }
    std::string States() {
        std::string result;
        for (const auto* name : {u"optTop", u"optBottom", u"optLeft", u"optRight"})
            result += Button(name).Value() ? '1' : '0';
        return result;
    }
};

TEST_F(OptionButtonTest, SwitchingOnSwitchesOffOnlyTheOthersOfTheSameContainer) {
    EXPECT_EQ(States(), "0000");
    Button(u"optTop").SetValue(true);
    Button(u"optRight").SetValue(true);
    EXPECT_EQ(States(), "1001");
    Button(u"optBottom").SetValue(true);
    EXPECT_EQ(States(), "0101");
    Button(u"optLeft").SetValue(true);
    EXPECT_EQ(States(), "0110");
}

TEST_F(OptionButtonTest, ClickOnEverySwitchOnAlsoWhenAlreadyOnAndNeverForOff) {
    Button(u"optTop").SetValue(true);
    Button(u"optTop").SetValue(true);
    Button(u"optBottom").SetValue(true);
    Button(u"optBottom").SetValue(false);
    EXPECT_EQ(clicks[u"optTop"], 2);
    EXPECT_EQ(clicks[u"optBottom"], 1);
    EXPECT_EQ(States(), "0000");
}

TEST_F(OptionButtonTest, TheOtherButtonIsOffWhenTheClickedOnesHandlerRuns) {
    Button(u"optLeft").SetValue(true);
    bool leftWhenRightClicked = true;
    Button(u"optRight").Click.Connect([&] { leftWhenRightClicked = Button(u"optLeft").Value(); });
    Button(u"optRight").SetValue(true);
    EXPECT_FALSE(leftWhenRightClicked);
}

// The order both windows keep for the keyboard: a container's option buttons
// come together where the first of them is, the rest in the form's order.
TEST(KeyboardOrder, GathersAContainersOptionButtonsWhereTheFirstOfThemIs) {
    const forms::Form form(forms::ParseDialogDescription(R"(
form frmOrder caption="Order" width=3000 height=3000
    label lblRate caption="&Rate" left=0 top=0 width=900 height=255
    combo cboRate left=1000 top=0 width=900 height=315
    option optStereo caption="Stereo" left=2000 top=0 width=900 height=255
    combo cboBitRate left=1000 top=400 width=900 height=315
    frame fraOther caption="" left=0 top=800 width=3000 height=900
        option optLeft caption="Left" left=0 top=0 width=900 height=255
        label lblInside caption="Inside" left=1000 top=0 width=900 height=255
        option optRight caption="Right" left=2000 top=0 width=900 height=255
    option optMono caption="Mono" left=2000 top=400 width=900 height=255
    button cmdOK caption="OK" left=0 top=2000 width=900 height=375
)"));
    std::u16string order;
    for (const forms::Control* control : form.KeyboardOrder())
        order += control->DisplayName() + (control->TakesFocus() ? u"* " : u" ");
    EXPECT_EQ(com::Utf16ToUtf8(order), "lblRate cboRate* optStereo* optMono* cboBitRate* fraOther "
                                       "optLeft* optRight* lblInside cmdOK* ");
}

} // namespace
} // namespace orv::testing
