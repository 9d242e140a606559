// A host that has its own QApplication and acts on the modal window once it
// shows, from a timer of the modal display's event loop.
#pragma once

#include "qt_user.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace orv::testing {

class WindowHost {
public:
    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    QApplication& Application() { return *application_; }

    // Runs act on the next modal window once it is exposed. A window that
    // act leaves open is closed, and the test fails: nothing may hang.
    void WhenShown(std::function<void(QtUser&)> act);
    // Whether a window showed since the last WhenShown.
    bool Acted() const { return acted_; }

private:
    std::unique_ptr<QApplication> application_;
    QTimer poll_;
    std::function<void(QtUser&)> act_;
    bool acted_ = false;
};

} // namespace orv::testing
