#include "wait_pointer.h"

namespace orv::forms::win32 {

WaitPointer::WaitPointer(Screen& screen)
    : screen_(screen), previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}

WaitPointer::~WaitPointer() {
    SetCursor(previous_);
}

void WaitPointer::Loaded() {
    Show(screen_.Pointer());
    connections_.Watch(screen_.PointerChanged, [this](MousePointer pointer) { Show(pointer); });
}

void WaitPointer::Show(MousePointer pointer) {
    SetCursor(LoadCursorW(nullptr, pointer == MousePointer::Hourglass ? IDC_WAIT : IDC_ARROW));
}

} // namespace orv::forms::win32
