// Linux: the pointer shows only over a presenter's window, which follows the
// screen's pointer while it is shown.
#include "screen_pointer.h"

namespace orv::forms {

void ShowScreenPointer(Screen&) {}

} // namespace orv::forms
