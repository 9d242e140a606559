// The screen: the mouse pointer that the whole user interface shows.
#pragma once

#include "orvcom/types.h"
#include "orvforms/signal.h"

namespace orv::forms {

enum class MousePointer : SHORT {
    Default = 0,
    Hourglass = 11,
};

class ORV_API Screen {
public:
    MousePointer Pointer() const { return pointer_; }
    void SetPointer(MousePointer pointer);

    Signal<MousePointer> PointerChanged;

private:
    MousePointer pointer_ = MousePointer::Default;
};

} // namespace orv::forms
