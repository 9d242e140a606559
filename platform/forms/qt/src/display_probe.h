// Whether Qt can reach a display, found out before Qt is asked to: a
// QApplication without one ends the process, which a host must never see.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace orv::forms::qt {

class DisplayProbe {
public:
    DisplayProbe();
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    // Why no window can be shown, or nothing when a display is there.
    const std::optional<std::u16string>& Missing() const { return missing_; }

private:
    // Kept open while the probe lives: an X server resets when its last
    // client leaves and refuses connections for that moment, so Qt must
    // connect before this one goes.
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection_;
    std::optional<std::u16string> missing_;
};

} // namespace orv::forms::qt
