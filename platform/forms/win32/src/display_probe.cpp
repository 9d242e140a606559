#include "win32_presenter.h"

#include <windows.h>

namespace orv::forms::win32 {

std::optional<std::u16string> WhyNoWindowCanShow() {
    USEROBJECTFLAGS flags{};
    HWINSTA station = GetProcessWindowStation();
    if (station && GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr) &&
        !(flags.dwFlags & WSF_VISIBLE))
        return u"the process runs in a window station without a display (a service or a "
               u"non-interactive session)";
    // A window that is never shown: where there is no display, the system
    // cannot make even that one.
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                 nullptr);
    if (!probe)
        return u"there is no display: the system cannot create a window (under Wine, set "
               u"DISPLAY to a running X server)";
    DestroyWindow(probe);
    return std::nullopt;
}

} // namespace orv::forms::win32
