// Texts of the library's string table.
#pragma once

#include "orvcom/types.h"

#include <string>

namespace orv::chooser {

// The text of string-table entry id, or the empty text when it cannot be
// read for any reason. Never fails.
std::u16string LoadResText(LONG id);

} // namespace orv::chooser
