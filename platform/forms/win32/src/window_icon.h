// A form's icon, an .ico image, as the window's large and small icons: the
// image of each size that suits the system's icon sizes best.
#pragma once

#include <cstddef>
#include <vector>
#include <windows.h>

namespace orv::forms::win32 {

class WindowIcons {
public:
    WindowIcons() = default;
    // No icons for no data or data that is no icon.
    explicit WindowIcons(const std::vector<std::byte>& ico);
    WindowIcons(WindowIcons&& other) noexcept;
    WindowIcons& operator=(WindowIcons&& other) noexcept;
    WindowIcons(const WindowIcons&) = delete;
    WindowIcons& operator=(const WindowIcons&) = delete;
    ~WindowIcons();

    HICON Large() const { return large_; }
    HICON Small() const { return small_; }

private:
    void Release();

    HICON large_ = nullptr;
    HICON small_ = nullptr;
};

} // namespace orv::forms::win32
