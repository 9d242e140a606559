// Whether this process can show a window, found out before a dialog is
// made: a process without a display (a service, a non-interactive session,
// Wine without an X server) must fail at once, never wait for a window that
// nobody can see.
#pragma once

#include <optional>
#include <string>

namespace orv::forms::win32 {

// Why no window can be shown, or nothing when one can.
std::optional<std::u16string> WhyNoWindowCanShow();

} // namespace orv::forms::win32
