// What a window looks like on the screen, its frame and caption included,
// taken from the screen once every part of it is drawn.
#pragma once

#include "png_image.h"

#include <optional>
#include <windows.h>

namespace orv::forms::win32 {

// Nothing when the screen cannot be read.
std::optional<RgbImage> CaptureWindow(HWND window);

} // namespace orv::forms::win32
