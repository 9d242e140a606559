// The screen's mouse pointer on the system: how the thread's pointer, as the
// forms runtime holds it, reaches the user before any form is shown (while
// a dialog loads, say).
#pragma once

#include "orvforms/screen.h"

namespace orv::forms {

// From now on, for as long as screen lives, the system shows the pointer
// screen holds. On Windows that is the thread's cursor; on Linux nothing, as
// there is no window before the window presenter shows one.
void ShowScreenPointer(Screen& screen);

} // namespace orv::forms
