#include "wait_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace orv::forms::qt {

WaitPointer::WaitPointer(Screen& screen) {
    Show(screen.Pointer());
    connections_.Watch(screen.PointerChanged, [this](MousePointer pointer) { Show(pointer); });
}

WaitPointer::~WaitPointer() {
    Show(MousePointer::Default);
}

void WaitPointer::Show(MousePointer pointer) {
    const bool wait = pointer == MousePointer::Hourglass;
    if (wait == overriding_)
        return;
    if (wait)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
    overriding_ = wait;
}

} // namespace orv::forms::qt
