#include "window_host.h"

#include <QDialog>
#include <QTest>
#include <stdexcept>

namespace orv::testing {

namespace {
int argumentCount = 1;
char programName[] = "forms_qt_tests";
char* arguments[] = {programName, nullptr};
} // namespace

WindowHost::WindowHost() : application_(std::make_unique<QApplication>(argumentCount, arguments)) {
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
