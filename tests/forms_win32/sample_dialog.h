// The sample form in the Win32 presenter's dialog, for the tests of that
// dialog: buttons that hide the form, as a dialog's code would, a list of
// three colours with their item data, and a count of the notifications its
// controls raise.
#pragma once

#include "orvcom/com_error.h"
#include "orvforms/form.h"

#include <optional>
#include <ostream>
#include <string>
#include <windows.h>

namespace orv::forms {
void PrintTo(ModalOutcome outcome, std::ostream* out);
} // namespace orv::forms

namespace orv::testing {

struct SampleDialog {
    // formAttributes: more attributes of the form, as a description writes them.
    explicit SampleDialog(const std::string& formAttributes = "");

    forms::ComboBox& List() { return form.Get<forms::ComboBox>(u"cboName"); }
    forms::OptionButton& Option(const char16_t* name) {
        return form.Get<forms::OptionButton>(name);
    }
    HWND Window(HWND dialog, const char16_t* name) const;
    // Shows the form with a user who acts (WhenShown) in front of it.
    forms::ModalOutcome Show();
    // The first entry and the first option chosen, the counts cleared: where
    // the keyboard cases start.
    void StartAtTheFirstEntryAndOption();

    forms::Form form;
    std::string pressed;
    int listClicks = 0;
    int optionClicks = 0;
};

// Shows the form and gives the failure that ended the show, or nothing when
// it ended well.
std::optional<com::ComError> FailureOfShow(forms::Form& form);

} // namespace orv::testing
