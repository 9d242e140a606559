// Automation colours in Qt terms: 0x00BBGGRR is that colour; a system colour
// is the colour of the palette role that plays its part.
#pragma once

#include "orvforms/combo_box.h"

#include <QColor>
#include <QPalette>
#include <optional>

namespace orv::forms::qt {

// Nothing for a system colour that has no palette role.
std::optional<QColor> ColourOf(OLE_COLOR colour, const QPalette& system);

} // namespace orv::forms::qt
