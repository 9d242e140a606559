// Real keys from outside the process: keys.sh types Down Tab Down Return at
// the sample dialog, and the dialog manager and the controls turn them into
// the model's operations. Run it under keys.sh.
#include "sample_dialog.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

TEST(Win32TypedKeys, DownTabDownReturnChooseAndAccept) {
    SampleDialog s;
    s.StartAtTheFirstEntryAndOption();
    s.form.ShowModal();
    EXPECT_EQ(s.List().ListIndex(), 1) << "Down on the list picks the next entry";
    EXPECT_TRUE(s.Option(u"optTwo").Value() && !s.Option(u"optOne").Value())
        << "Tab to the option group, Down switches the next option on";
    EXPECT_EQ(s.listClicks, 1) << "one list click";
    EXPECT_EQ(s.optionClicks, 1) << "one option click";
    EXPECT_EQ(s.pressed, "cmdOK") << "Return presses the default button";
}

} // namespace
} // namespace orv::testing
