#include "qt_remarks.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace orv::forms::qt {

namespace {

QtMessageHandler before = nullptr;

void PassOnlyWhatMatters(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)
        return;
    if (before) {
        before(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

QtRemarksSilenced::QtRemarksSilenced() {
    if (std::getenv("QT_LOGGING_RULES"))
        return;
    before = qInstallMessageHandler(PassOnlyWhatMatters);
    installed_ = true;
}

QtRemarksSilenced::~QtRemarksSilenced() {
    if (installed_)
        qInstallMessageHandler(before);
}

} // namespace orv::forms::qt
