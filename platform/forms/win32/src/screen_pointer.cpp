// Windows: the thread's cursor, set when the screen's pointer changes. While
// the thread is busy (a dialog loading) no window asks for its own cursor,
// so the wait pointer stays until the pointer is set back.
#include "screen_pointer.h"

#include <windows.h>

namespace orv::forms {

void ShowScreenPointer(Screen& screen) {
    screen.PointerChanged.Connect([](MousePointer pointer) {
        SetCursor(LoadCursorW(nullptr, pointer == MousePointer::Hourglass ? IDC_WAIT : IDC_ARROW));
    });
}

} // namespace orv::forms
