#include "display_probe.h"

#include "orvcom/text.h"
#include "platform_plugins.h"

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <xcb/xcb.h>

namespace orv::forms::qt {

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// A server that is resetting (its last client just left) refuses for a
// moment; one that is not there refuses every time.
constexpr int ConnectAttempts = 10;
constexpr auto BetweenAttempts = std::chrono::milliseconds(50);

} // namespace

DisplayProbe::DisplayProbe() : connection_(nullptr, &xcb_disconnect) {
    // A chosen platform other than X (offscreen, wayland, vnc, a list of
    // fallbacks) must be one that Qt has; X, Qt's default here, must answer.
    const std::string_view platform = Environment("QT_QPA_PLATFORM");
    if (!platform.empty()) {
        const PlatformVerdict verdict = JudgePlatforms(platform);
        if (!verdict.reachesX) {
            missing_ = verdict.missing;
            return;
        }
    }
    const std::string display(Environment("DISPLAY"));
    if (display.empty()) {
        missing_ = u"there is no display: DISPLAY is not set (set it to an X server, or set "
                   u"QT_QPA_PLATFORM, for example to offscreen)";
        return;
    }
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(BetweenAttempts);
        connection_.reset(xcb_connect(display.c_str(), nullptr));
        if (connection_ && xcb_connection_has_error(connection_.get()) == 0)
            return;
    }
    connection_.reset();
    missing_ = u"the X display '" + com::Utf8ToUtf16(display) + u"' cannot be reached";
}

DisplayProbe::~DisplayProbe() = default;

} // namespace orv::forms::qt
