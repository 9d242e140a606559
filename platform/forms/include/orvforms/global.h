// The forms runtime's global object, one per thread, created on first use:
// the screen, with the mouse pointer that the whole user interface shows,
// and the string resources of the modules.
#pragma once

#include "orvcom/types.h"
#include "orvforms/signal.h"

#include <string>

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

class ORV_API Global {
public:
    static Global& OfThread();

    forms::Screen& Screen() { return screen_; }

    // The text of string resource id of the module that contains
    // moduleAddress (any function or object of that module). Throws run-time
    // error 326 when the module has no such resource.
    std::u16string LoadResString(const void* moduleAddress, LONG id) const;

private:
    Global();

    forms::Screen screen_;
};

} // namespace orv::forms
