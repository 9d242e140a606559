// Opens the "Choose Audio Format" dialog for a format object and merges the
// user's choice into it. True when the user accepted, false when cancelled.
#pragma once

#include "format/format_factory.h"

namespace orv::chooser {

bool ShowFormatChooser(_CAudioFormat& format, LONG allowedFormatTypes, LONG flags,
                       format::FormatFactory createFormat);

} // namespace orv::chooser
