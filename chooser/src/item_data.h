// Lists are read and searched by item data; positions are 16-bit while the
// list service answers in 32 bits.
#pragma once

#include "orvcom/com_error.h"
#include "orvforms/combo_box.h"
#include "outside/create.h"

#include <limits>

namespace orv::chooser {

// Run-time error 6 for a number that no 16-bit position can hold.
inline SHORT ToPosition(LONG position) {
    if (position < std::numeric_limits<SHORT>::min() ||
        position > std::numeric_limits<SHORT>::max())
        com::ThrowRuntimeError(com::RuntimeError::Overflow);
    return static_cast<SHORT>(position);
}

// The position of the entry whose item data is value, or -1, as the list
// service finds it.
inline LONG FindItemData(forms::ComboBox& list, LONG value) {
    LONG position = -1;
    com::ThrowIfFailed(outside::ListControlServices().FindItemData(&list, value, &position));
    return position;
}

// The item data of the selected entry; run-time error 381 without a selection.
inline LONG SelectedItemData(const forms::ComboBox& list) {
    return list.ItemData(list.ListIndex());
}

// Appends an entry and gives it its item data, as every list fill does.
inline void AddEntry(forms::ComboBox& list, std::u16string_view text, LONG itemData) {
    list.AddItem(text);
    list.SetItemData(list.NewIndex(), itemData);
}

} // namespace orv::chooser
