#include "orvforms/captioned_controls.h"

#include "orvforms/form.h"

namespace orv::forms {

void CommandButton::SetDefault(bool isDefault) {
    if (isDefault == default_)
        return;
    default_ = isDefault;
    DefaultChanged.Emit(default_);
}

void CommandButton::SetCancel(bool isCancel) {
    if (isCancel == cancel_)
        return;
    cancel_ = isCancel;
    CancelChanged.Emit(cancel_);
}

void OptionButton::SetValue(bool on) {
    if (!on) {
        StoreValue(false);
        return;
    }
    for (const auto& control : Parent().Controls()) {
        auto* other = dynamic_cast<OptionButton*>(control.get());
        if (other && other != this && other->Container() == Container())
            other->StoreValue(false);
    }
    StoreValue(true);
    Click.Emit();
}

void OptionButton::StoreValue(bool on) {
    if (on == value_)
        return;
    value_ = on;
    ValueChanged.Emit(value_);
}

} // namespace orv::forms
