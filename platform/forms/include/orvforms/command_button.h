// A command button. The form's default button is pressed by Enter, its
// cancel button by Escape.
#pragma once

#include "orvforms/control.h"

namespace orv::forms {

class ORV_API CommandButton final : public CaptionedControl {
public:
    CommandButton(Form& form, Control* container, std::u16string name, SHORT index)
        : CaptionedControl(ControlKind::CommandButton, form, container, std::move(name), index) {}

    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel);

    // What a press does, by the user or from code: raises Click.
    void Press() { Click.Emit(); }

    Signal<bool> DefaultChanged;
    Signal<bool> CancelChanged;
    Signal<> Click;

private:
    bool default_ = false;
    bool cancel_ = false;
};

} // namespace orv::forms
