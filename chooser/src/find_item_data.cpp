#include "item_data.h"
#include "outside/create.h"

namespace orv::chooser {

LONG FindItemData(forms::ComboBox& list, LONG value) {
    LONG position = -1;
    com::ThrowIfFailed(outside::ListControlServices().FindItemData(&list, value, &position));
    return position;
}

} // namespace orv::chooser
