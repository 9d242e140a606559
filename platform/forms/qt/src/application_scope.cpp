#include "application_scope.h"

#include "display_probe.h"
#include "orvcom/com_error.h"

#include <QThread>
#include <cerrno>
#include <string>

namespace orv::forms::qt {

namespace {

[[noreturn]] void CannotShow(std::u16string_view formName, std::u16string_view why) {
    throw com::ComError(E_FAIL, u"Form '" + std::u16string(formName) +
                                    u"' cannot be shown in a window: " + std::u16string(why));
}

// QApplication keeps references to these for its whole life.
int argumentCount = 1;
char* arguments[] = {program_invocation_name, nullptr};

} // namespace

ApplicationScope::ApplicationScope(std::u16string_view formName) {
    if (QCoreApplication* host = QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(host))
            CannotShow(formName, u"the host's application object is not a QApplication");
        if (QThread::currentThread() != host->thread())
            CannotShow(formName, u"it must be shown on the thread of the host's QApplication");
        return;
    }
    const DisplayProbe display;
    if (display.Missing())
        CannotShow(formName, *display.Missing());
    quiet_ = std::make_unique<QtRemarksSilenced>();
    own_ = std::make_unique<QApplication>(argumentCount, arguments);
}

ApplicationScope::~ApplicationScope() = default;

} // namespace orv::forms::qt
