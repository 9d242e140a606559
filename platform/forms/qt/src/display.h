// Whether Qt can reach a display before it is asked to: a QApplication
// without one ends the process, which a host must never see.
#pragma once

#include <optional>
#include <string>

namespace orv::forms::qt {

// Why no window can be shown, or nothing when a display is there.
std::optional<std::u16string> MissingDisplay();

} // namespace orv::forms::qt
