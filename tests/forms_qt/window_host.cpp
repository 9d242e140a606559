#include "window_host.h"

#include <QDialog>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <xcb/xcb.h>

namespace orv::testing {

namespace {
int argumentCount = 1;
char programName[] = "forms_qt_tests";
char* arguments[] = {programName, nullptr};

using XConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// An X server resets when the last client leaves, as it does after every
// test here, and refuses connections for that moment: a host's QApplication
// would end the process. This one waits until the server answers again and
// holds on until the application has its own connection.
XConnection WaitForXServer() {
    XConnection connection(nullptr, &xcb_disconnect);
    const char* display = std::getenv("DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!display || (platform && std::string_view(platform) != "xcb"))
        return connection;
    for (int attempt = 0; attempt < 40; ++attempt) {
        connection.reset(xcb_connect(display, nullptr));
        if (xcb_connection_has_error(connection.get()) == 0)
            return connection;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return connection;
}

std::unique_ptr<QApplication> StartApplication() {
    const XConnection held = WaitForXServer();
    return std::make_unique<QApplication>(argumentCount, arguments);
}

} // namespace

WindowHost::WindowHost() : application_(StartApplication()) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible() || !act_)
            return;
        poll_.stop();
        acted_ = true;
        const auto act = std::move(act_);
        act_ = nullptr;
        QtUser user(*window);
        try {
            if (QTest::qWaitForWindowExposed(window))
                act(user);
            else
                ADD_FAILURE() << "the window was never exposed";
        } catch (const std::runtime_error&) {
            // A missing widget, reported where it was looked for.
        }
        if (window->isVisible()) {
            ADD_FAILURE() << "the test left the window open; closing it";
            window->close();
        }
    });
}

WindowHost::~WindowHost() = default;

void WindowHost::WhenShown(std::function<void(QtUser&)> act) {
    act_ = std::move(act);
    acted_ = false;
    poll_.start();
}

} // namespace orv::testing
