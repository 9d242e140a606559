#include "orvforms/command_button.h"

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

} // namespace orv::forms
