// A drop-down list: the user picks one of its entries and never types a
// text. Entries keep the order in which they were added (no sorting); each
// carries a 32-bit item data number. Positions are 16-bit, counted from 0,
// -1 for none.
//
// Setting ListIndex, by the user or from code, raises Click every time, also
// when the position does not change and also for -1. Removing entries moves
// the selection without raising Click.
#pragma once

#include "orvforms/control.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::forms {

// An automation colour: 0x00BBGGRR, or 0x80000000 + a system colour index.
using OLE_COLOR = DWORD;
inline constexpr OLE_COLOR SystemColour(DWORD index) {
    return 0x80000000u | index;
}
inline constexpr OLE_COLOR WindowBackground = SystemColour(5);
inline constexpr OLE_COLOR ButtonFace = SystemColour(15);

class ORV_API ComboBox final : public Control {
public:
    ComboBox(Form& form, Control* container, std::u16string name, SHORT index)
        : Control(ControlKind::ComboBox, form, container, std::move(name), index) {}

    // Appends an entry with item data 0; NewIndex tells its position.
    // Run-time error 5 when the list is full (32767 entries).
    void AddItem(std::u16string_view text);
    // Run-time error 381 for a position that holds no entry.
    void RemoveItem(SHORT position);
    void Clear();

    SHORT ListCount() const { return static_cast<SHORT>(entries_.size()); }
    // Position of the entry added last; -1 after Clear or RemoveItem.
    SHORT NewIndex() const { return newIndex_; }
    // Run-time error 381 for a position that holds no entry.
    const std::u16string& List(SHORT position) const;
    LONG ItemData(SHORT position) const;
    void SetItemData(SHORT position, LONG value);

    SHORT ListIndex() const { return listIndex_; }
    // Run-time error 380 unless -1 <= position < ListCount.
    void SetListIndex(SHORT position);
    // The text of the selected entry; empty without a selection.
    std::u16string Text() const;

    OLE_COLOR BackColor() const { return backColor_; }
    void SetBackColor(OLE_COLOR colour);

    Signal<SHORT> ItemAdded;
    Signal<SHORT> ItemRemoved;
    Signal<> Cleared;
    Signal<SHORT> ItemDataChanged;
    Signal<SHORT> ListIndexChanged;
    Signal<OLE_COLOR> BackColorChanged;
    Signal<> Click;

private:
    struct Entry {
        std::u16string text;
        LONG itemData = 0;
    };
    const Entry& At(SHORT position) const;
    void StoreListIndex(SHORT position);

    std::vector<Entry> entries_;
    SHORT newIndex_ = -1;
    SHORT listIndex_ = -1;
    OLE_COLOR backColor_ = WindowBackground;
};

} // namespace orv::forms
