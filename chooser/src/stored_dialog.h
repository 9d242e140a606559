// The dialog as the library stores it: its description and its window icon,
// carried as module resources.
#pragma once

#include "orvforms/dialog_description.h"

#include <cstddef>
#include <vector>

namespace orv::chooser {

// Throw ComError(E_FAIL) when the library carries no such resource.
forms::DialogDescription StoredDialogDescription();
std::vector<std::byte> StoredDialogIcon();

} // namespace orv::chooser
