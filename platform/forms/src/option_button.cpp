#include "orvforms/option_button.h"

#include "orvforms/form.h"

namespace orv::forms {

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
