#include "orvforms/screen.h"

namespace orv::forms {

void Screen::SetPointer(MousePointer pointer) {
    if (pointer == pointer_)
        return;
    pointer_ = pointer;
    PointerChanged.Emit(pointer_);
}

} // namespace orv::forms
