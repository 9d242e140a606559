// The tab control: captioned tabs addressed by position.
#include "runtime_error.h"
#include "sample_form.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

constexpr std::string_view TabbedForm = R"(
form frmTabs
    tabs tbsPages tab="First" tab="Second"
)";

TEST(TabControlTest, TabsKeepTheirCaptionsAndRefuseBadPositions) {
    forms::Form form(forms::ParseDialogDescription(TabbedForm));
    auto& tabs = form.Get<forms::TabControl>(u"tbsPages");
    ASSERT_EQ(tabs.Tabs(), 2);
    std::vector<SHORT> renamed;
    tabs.TabCaptionChanged.Connect(
        [&](SHORT tab, const std::u16string&) { renamed.push_back(tab); });
    tabs.SetTabCaption(1, u"Later");
    tabs.SetTabCaption(1, u"Later");
    EXPECT_EQ(tabs.TabCaption(0), u"First");
    EXPECT_EQ(tabs.TabCaption(1), u"Later");
    EXPECT_EQ(renamed, (std::vector<SHORT>{1}));
    tabs.SetTab(1);
    EXPECT_EQ(tabs.Tab(), 1);
    for (const SHORT bad : {SHORT{-1}, SHORT{2}}) {
        EXPECT_EQ(FailureOf([&] { (void)tabs.TabCaption(bad); }), CTL_E_INVALIDPROPERTYVALUE);
        EXPECT_EQ(FailureOf([&] { tabs.SetTabCaption(bad, u"x"); }), CTL_E_INVALIDPROPERTYVALUE);
        EXPECT_EQ(FailureOf([&] { tabs.SetTab(bad); }), CTL_E_INVALIDPROPERTYVALUE);
    }
    EXPECT_EQ(FailureOf([&] { tabs.SetTabs({}); }), CTL_E_INVALIDPROPERTYVALUE);
    EXPECT_EQ(tabs.Tabs(), 2);
}

} // namespace
} // namespace orv::testing
