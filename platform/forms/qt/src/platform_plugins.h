// Whether Qt has the window-system platform that QT_QPA_PLATFORM names,
// found out before Qt is asked: a QApplication on a platform it cannot start
// ends the process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv::forms::qt {

struct PlatformVerdict {
    // Qt comes to X ("xcb") before any platform that can start: whether its
    // display answers is for the caller to find out.
    bool reachesX = false;
    // Why no platform of the value can start.
    std::optional<std::u16string> missing;
};

// Judges the platforms of a QT_QPA_PLATFORM value ("wayland",
// "vnc:size=800x600", "wayland;xcb", ...) in the order Qt tries them: one it
// does not have is passed over, as Qt does; one that lacks what it needs (a
// Wayland compositor, a graphics device for EGL) ends the judgement unless
// Qt would go on after it.
PlatformVerdict JudgePlatforms(std::string_view choice);

} // namespace orv::forms::qt
