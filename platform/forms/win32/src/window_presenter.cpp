// The window presenter on Windows is part of the runtime: its controls are
// the system's, so there is no toolkit to keep out of processes that never
// show a window. The screen's pointer is the thread's cursor, set when the
// pointer changes: while the thread is busy (a dialog loading) no window asks
// for its own cursor, so the wait pointer stays until the pointer is set back.
#include "orvforms/global.h"
#include "orvforms/presenter.h"
#include "win32_presenter.h"

#include <windows.h>

namespace orv::forms {

std::shared_ptr<Presenter> LoadWindowPresenter() {
    return std::make_shared<win32::Win32Presenter>();
}

void ShowScreenPointer(Screen& screen) {
    screen.PointerChanged.Connect([](MousePointer pointer) {
        SetCursor(LoadCursorW(nullptr, pointer == MousePointer::Hourglass ? IDC_WAIT : IDC_ARROW));
    });
}

} // namespace orv::forms
