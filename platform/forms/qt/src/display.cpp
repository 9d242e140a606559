#include "display.h"

#include "orvcom/text.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>

namespace orv::forms::qt {

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

bool XServerAnswers(std::string_view display) {
    const std::string name(display);
    int screen = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(name.c_str(), &screen), &xcb_disconnect);
    return connection && xcb_connection_has_error(connection.get()) == 0;
}

} // namespace

std::optional<std::u16string> MissingDisplay() {
    // A chosen platform other than X (offscreen, wayland, vnc, a list of
    // fallbacks) is Qt's to find; only X is checked, since that is Qt's
    // default here and what it ends the process over.
    const std::string_view platform = Environment("QT_QPA_PLATFORM");
    if (!platform.empty() && platform != "xcb" && !platform.starts_with("xcb:"))
        return std::nullopt;
    const std::string_view display = Environment("DISPLAY");
    if (display.empty())
        return u"there is no display: DISPLAY is not set (set it to an X server, or set "
               u"QT_QPA_PLATFORM, for example to offscreen)";
    if (!XServerAnswers(display))
        return u"the X display '" + com::Utf8ToUtf16(display) + u"' cannot be reached";
    return std::nullopt;
}

} // namespace orv::forms::qt
