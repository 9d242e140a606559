// The QApplication that a modal show runs in: the host's own when it has
// one, which it keeps; otherwise one made for the call and gone after it.
#pragma once

#include "qt_remarks.h"

#include <QApplication>
#include <memory>
#include <string_view>

namespace orv::forms::qt {

class ApplicationScope {
public:
    // Throws ComError with the reason when no window can be shown on this
    // thread: no display, a host application object that cannot show
    // widgets, or a call from a thread other than the host's user interface.
    explicit ApplicationScope(std::u16string_view formName);
    ~ApplicationScope();
    ApplicationScope(const ApplicationScope&) = delete;
    ApplicationScope& operator=(const ApplicationScope&) = delete;

private:
    // Made before the application, gone after it: Qt remarks at both ends.
    std::unique_ptr<QtRemarksSilenced> quiet_;
    std::unique_ptr<QApplication> own_;
};

} // namespace orv::forms::qt
