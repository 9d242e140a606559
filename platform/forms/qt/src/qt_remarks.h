// Qt's own remarks while the presenter runs an application of its own: a
// missing XDG_RUNTIME_DIR, what the offscreen platform cannot do. They tell
// the user of a host that never chose Qt nothing they could act on, so
// debug, info and warning messages are dropped; critical and fatal ones
// still reach the handler before. A QT_LOGGING_RULES of the user's own
// leaves every message to Qt.
#pragma once

#include <QtGlobal>

namespace orv::forms::qt {

class QtRemarksSilenced {
public:
    QtRemarksSilenced();
    ~QtRemarksSilenced();
    QtRemarksSilenced(const QtRemarksSilenced&) = delete;
    QtRemarksSilenced& operator=(const QtRemarksSilenced&) = delete;

private:
    bool installed_ = false;
};

} // namespace orv::forms::qt
