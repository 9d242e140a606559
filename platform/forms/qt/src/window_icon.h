// A form's icon, an .ico image, as a window icon with every size it holds.
#pragma once

#include <QIcon>
#include <cstddef>
#include <vector>

namespace orv::forms::qt {

// An empty icon for no data or data that is no icon.
QIcon WindowIcon(const std::vector<std::byte>& ico);

} // namespace orv::forms::qt
