#include "win32_presenter.h"

namespace orv::forms::win32 {

std::optional<RgbImage> CaptureWindow(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    RECT place{};
    if (!GetWindowRect(window, &place) || place.right <= place.left || place.bottom <= place.top)
        return std::nullopt;
    const LONG width = place.right - place.left;
    const LONG height = place.bottom - place.top;

    HDC screen = GetDC(nullptr);
    HDC memory = screen ? CreateCompatibleDC(screen) : nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap =
        memory ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    std::optional<RgbImage> image;
    if (bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY)) {
            GdiFlush();
            image.emplace();
            image->width = static_cast<std::uint32_t>(width);
            image->height = static_cast<std::uint32_t>(height);
            image->rgb.reserve(std::size_t(width) * height * 3);
            const auto* pixel = static_cast<const std::uint8_t*>(bits); // blue, green, red, unused
            for (LONG i = 0; i < width * height; ++i, pixel += 4)
                image->rgb.insert(image->rgb.end(), {pixel[2], pixel[1], pixel[0]});
        }
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    if (memory)
        DeleteDC(memory);
    if (screen)
        ReleaseDC(nullptr, screen);
    return image;
}

} // namespace orv::forms::win32
