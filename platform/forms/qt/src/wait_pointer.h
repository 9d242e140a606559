// The screen's mouse pointer while a form is shown: the wait pointer is the
// application's override cursor, the default pointer none.
#pragma once

#include "orvforms/global.h"
#include "orvforms/model_connections.h"

namespace orv::forms::qt {

class WaitPointer {
public:
    explicit WaitPointer(Screen& screen);
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    void Show(MousePointer pointer);

    bool overriding_ = false;
    ModelConnections connections_;
};

} // namespace orv::forms::qt
