// The forms runtime's global object, one per thread, created on first use:
// the screen and the string resources of the modules.
#pragma once

#include "orvcom/types.h"
#include "orvforms/screen.h"

#include <string>

namespace orv::forms {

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
