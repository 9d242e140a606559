#include "wait_pointer.h"

namespace orv::forms::win32 {

WaitPointer::WaitPointer(const Screen& screen)
    : screen_(screen), previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}

WaitPointer::~WaitPointer() {
    SetCursor(previous_);
}

void WaitPointer::Loaded() const {
    SetCursor(
        LoadCursorW(nullptr, screen_.Pointer() == MousePointer::Hourglass ? IDC_WAIT : IDC_ARROW));
}

} // namespace orv::forms::win32
