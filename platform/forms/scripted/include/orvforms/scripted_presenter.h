// The presenter for tests: instead of a window it runs a script that acts as
// the user of the form. The script's actions go through the model exactly as
// a window's input would, and a script can do only what a user could: act
// on a shown form, on visible and enabled controls, on entries that exist.
#pragma once

#include "orvforms/form.h"
#include "orvforms/presenter.h"
#include "orvforms/script_player.h"

#include <functional>
#include <string_view>

namespace orv::forms {

// Each action keeps the rules of what a user can reach that the windows'
// scripted input keeps, with the same texts: it fails with
// ComError(E_ACCESSDENIED) when the form is not shown or the control does not
// accept input, and with E_INVALIDARG when the form has no such control or
// entry, or the control is of another kind.
class ScriptedUser {
public:
    explicit ScriptedUser(Form& form) : form_(form) {}

    Form& Shown() const { return form_; }

    // Picks the entry with this text (the first one, if several have it).
    void Choose(std::u16string_view list, std::u16string_view entry);
    void ChooseAt(std::u16string_view list, SHORT position);
    void SwitchOn(std::u16string_view option);
    void Click(std::u16string_view button, SHORT index = NoIndex);
    // Presses the default button; nothing happens when there is none or it
    // is disabled.
    void PressEnter();
    // Presses the cancel button, likewise.
    void PressEscape();
    // The close control of the window's title bar.
    void CloseWindow();

private:
    template <class T> T& Reach(std::u16string_view name, SHORT index, Wanted wanted) const;
    void Press(CommandButton* button) const;

    Form& form_;
};

class ScriptedPresenter final : public Presenter {
public:
    using Script = std::function<void(ScriptedUser&)>;

    explicit ScriptedPresenter(Script script) : script_(std::move(script)) {}

    // Runs the script. A script that ends while the form is still shown
    // fails the show: a real user would still be looking at it.
    void ShowModal(Form& form) override;
    int Shows() const { return shows_; }

private:
    Script script_;
    int shows_ = 0;
};

} // namespace orv::forms
