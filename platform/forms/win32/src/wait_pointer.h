// The mouse pointer over the form's window: the wait pointer while the
// window is made and filled, then the screen's pointer of the forms runtime
// for as long as the display lasts (the dialog answers WM_SETCURSOR with it).
#pragma once

#include "orvforms/model_connections.h"
#include "orvforms/screen.h"

#include <windows.h>

namespace orv::forms::win32 {

class WaitPointer {
public:
    // Shows the wait pointer at once.
    explicit WaitPointer(Screen& screen);
    // Back to the pointer that was shown before.
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

    // The window is made: from now on the screen's pointer shows.
    void Loaded();

private:
    void Show(MousePointer pointer);

    Screen& screen_;
    HCURSOR previous_;
    ModelConnections connections_;
};

} // namespace orv::forms::win32
