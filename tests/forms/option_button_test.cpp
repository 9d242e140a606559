// Option buttons: one group per container, and Click on every switch-on.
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

} // namespace
} // namespace orv::testing
