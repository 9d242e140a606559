#include "sample_dialog.h"

#include "orvcom/text.h"
#include "support/window_sample_form.h"
#include "window_user.h"

#include <gtest/gtest.h>
#include <utility>

namespace orv::forms {
void PrintTo(ModalOutcome outcome, std::ostream* out) {
    *out << (outcome == ModalOutcome::Hidden ? "hidden" : "closed by the title-bar control");
}
} // namespace orv::forms

namespace orv::testing {

namespace {

std::string WithFormAttributes(const std::string& attributes) {
    std::string text = WindowSampleForm;
    const std::string first = "form frmSample";
    text.insert(text.find(first) + first.size(), " " + attributes);
    return text;
}

} // namespace

SampleDialog::SampleDialog(const std::string& formAttributes)
    : form(forms::ParseDialogDescription(WithFormAttributes(formAttributes))) {
    form.Get<forms::CommandButton>(u"cmdCancel").SetCaption(u"&Cancel");
    for (const char16_t* name : {u"cmdOK", u"cmdCancel"})
        form.Get<forms::CommandButton>(name).Click.Connect([this, name] {
            pressed = com::Utf16ToUtf8(name);
            form.Hide();
        });
    List().Click.Connect([this] { ++listClicks; });
    for (const char16_t* name : {u"optOne", u"optTwo"})
        Option(name).Click.Connect([this] { ++optionClicks; });
    for (const auto& [text, data] : {std::pair{u"Red", 10}, {u"Green", 20}, {u"Blue", 30}}) {
        List().AddItem(text);
        List().SetItemData(List().NewIndex(), data);
    }
}

HWND SampleDialog::Window(HWND dialog, const char16_t* name) const {
    return WindowOf(dialog, form, name);
}

forms::ModalOutcome SampleDialog::Show() {
    const forms::ModalOutcome outcome = form.ShowModal();
    EXPECT_TRUE(Acted()) << "the dialog showed and the user acted";
    return outcome;
}

void SampleDialog::StartAtTheFirstEntryAndOption() {
    List().SetListIndex(0);
    Option(u"optOne").SetValue(true);
    listClicks = optionClicks = 0;
}

std::optional<com::ComError> FailureOfShow(forms::Form& form) {
    try {
        form.ShowModal();
    } catch (const com::ComError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace orv::testing
