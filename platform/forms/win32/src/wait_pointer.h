// The mouse pointer while a form's window is made and filled: the wait
// pointer, then the screen's pointer of the forms runtime again (which the
// system shows from then on, and the dialog keeps over its windows).
#pragma once

#include "orvforms/global.h"

#include <windows.h>

namespace orv::forms::win32 {

class WaitPointer {
public:
    // Shows the wait pointer at once.
    explicit WaitPointer(const Screen& screen);
    // The pointer that was shown before.
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

    // The window is made: the screen's pointer shows.
    void Loaded() const;

private:
    const Screen& screen_;
    HCURSOR previous_;
};

} // namespace orv::forms::win32
