#include "dialog_units.h"

#include "orvcom/com_error.h"
#include "orvcom/ole_text.h"

#include <cmath>

namespace orv::forms::win32 {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double PointsPerInch = 72.0;
// The dialog manager's average width: of the 52 letters, rounded.
constexpr wchar_t Alphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

SHORT Units(LONG twips, LONG dpi, LONG base, int unitsPerBase) {
    return static_cast<SHORT>(
        std::lround(twips * dpi / TwipsPerInch * unitsPerBase / static_cast<double>(base)));
}

} // namespace

DialogUnits DialogUnits::OfFont(const DialogFont& font) {
    HDC screen = GetDC(nullptr);
    if (!screen)
        throw com::ComError(E_FAIL, u"The screen cannot be measured for a dialog");
    const SIZE dpi{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
    HFONT handle = CreateFontW(-static_cast<int>(std::lround(font.points * dpi.cy / PointsPerInch)),
                               0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, com::OleText(font.face));
    HGDIOBJ previous = handle ? SelectObject(screen, handle) : nullptr;
    TEXTMETRICW metrics{};
    SIZE letters{};
    const bool measured = handle && GetTextMetricsW(screen, &metrics) &&
                          GetTextExtentPoint32W(screen, Alphabet, 52, &letters);
    if (previous)
        SelectObject(screen, previous);
    if (handle)
        DeleteObject(handle);
    ReleaseDC(nullptr, screen);
    if (!measured || metrics.tmHeight <= 0 || letters.cx <= 0)
        throw com::ComError(E_FAIL, u"The dialog font '" + font.face + u"' cannot be measured");
    return DialogUnits(SIZE{(letters.cx / 26 + 1) / 2, metrics.tmHeight}, dpi);
}

SHORT DialogUnits::X(LONG twips) const {
    return Units(twips, dpi_.cx, base_.cx, 4);
}

SHORT DialogUnits::Y(LONG twips) const {
    return Units(twips, dpi_.cy, base_.cy, 8);
}

UnitRect DialogUnits::Rect(const Bounds& twips) const {
    const SHORT left = X(twips.left);
    const SHORT top = Y(twips.top);
    return {left, top, static_cast<SHORT>(X(twips.left + twips.width) - left),
            static_cast<SHORT>(Y(twips.top + twips.height) - top)};
}

UnitRect DialogUnits::Size(LONG widthTwips, LONG heightTwips) const {
    return {0, 0, X(widthTwips), Y(heightTwips)};
}

Bounds PlaceOnForm(const Control& control) {
    Bounds place = control.Place();
    for (const Control* container = control.Container(); container;
         container = container->Container()) {
        place.left += container->Place().left;
        place.top += container->Place().top;
    }
    return place;
}

} // namespace orv::forms::win32
