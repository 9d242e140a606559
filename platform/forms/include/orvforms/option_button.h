// An option button. The buttons with the same container form one group: at
// most one of them is on. Switching one on, by the user or from code, raises
// its Click every time, also when it was on already; switching off raises nothing.
#pragma once

#include "orvforms/control.h"

namespace orv::forms {

class ORV_API OptionButton final : public CaptionedControl {
public:
    OptionButton(Form& form, Control* container, std::u16string name, SHORT index)
        : CaptionedControl(ControlKind::OptionButton, form, container, std::move(name), index) {}

    bool Value() const { return value_; }
    // On: the other buttons of the group go off first, then Click is raised.
    void SetValue(bool on);

    Signal<bool> ValueChanged;
    Signal<> Click;

private:
    void StoreValue(bool on);

    bool value_ = false;
};

} // namespace orv::forms
