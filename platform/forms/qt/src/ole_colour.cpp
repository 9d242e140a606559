#include "qt_presenter.h"

#include <array>
#include <utility>

namespace orv::forms::qt {

namespace {

// System colour indices and the palette roles that draw the same parts.
constexpr std::array<std::pair<DWORD, QPalette::ColorRole>, 9> SystemRoles{{
    {4, QPalette::Window},           // menu background
    {5, QPalette::Base},             // window (field) background
    {7, QPalette::WindowText},       // menu text
    {8, QPalette::Text},             // window text
    {13, QPalette::Highlight},       // selected item
    {14, QPalette::HighlightedText}, // selected item's text
    {15, QPalette::Button},          // button face
    {16, QPalette::Dark},            // button shadow
    {18, QPalette::ButtonText},      // button text
}};

constexpr OLE_COLOR SystemColourBit = 0x80000000u;

} // namespace

std::optional<QColor> ColourOf(OLE_COLOR colour, const QPalette& system) {
    if (!(colour & SystemColourBit))
        return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                      static_cast<int>((colour >> 16) & 0xFFu));
    const DWORD index = colour & ~SystemColourBit;
    for (const auto& [systemIndex, role] : SystemRoles)
        if (systemIndex == index)
            return system.color(QPalette::Active, role);
    return std::nullopt;
}

} // namespace orv::forms::qt
