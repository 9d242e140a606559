#include "orvforms/combo_box.h"

#include "orvcom/com_error.h"

#include <limits>

namespace orv::forms {

void ComboBox::AddItem(std::u16string_view text) {
    if (entries_.size() >= static_cast<std::size_t>(std::numeric_limits<SHORT>::max()))
        com::ThrowRuntimeError(com::RuntimeError::IllegalFunctionCall);
    entries_.push_back({std::u16string(text), 0});
    newIndex_ = static_cast<SHORT>(entries_.size() - 1);
    ItemAdded.Emit(newIndex_);
}

void ComboBox::RemoveItem(SHORT position) {
    At(position);
    entries_.erase(entries_.begin() + position);
    newIndex_ = -1;
    ItemRemoved.Emit(position);
    if (listIndex_ == position)
        StoreListIndex(-1);
    else if (listIndex_ > position)
        StoreListIndex(static_cast<SHORT>(listIndex_ - 1));
}

void ComboBox::Clear() {
    entries_.clear();
    newIndex_ = -1;
    Cleared.Emit();
    StoreListIndex(-1);
}

const ComboBox::Entry& ComboBox::At(SHORT position) const {
    if (position < 0 || position >= ListCount())
        com::ThrowRuntimeError(com::RuntimeError::InvalidPropertyArrayIndex);
    return entries_[static_cast<std::size_t>(position)];
}

const std::u16string& ComboBox::List(SHORT position) const {
    return At(position).text;
}

LONG ComboBox::ItemData(SHORT position) const {
    return At(position).itemData;
}

void ComboBox::SetItemData(SHORT position, LONG value) {
    At(position);
    entries_[static_cast<std::size_t>(position)].itemData = value;
    ItemDataChanged.Emit(position);
}

void ComboBox::SetListIndex(SHORT position) {
    if (position < -1 || position >= ListCount())
        com::ThrowRuntimeError(com::RuntimeError::InvalidPropertyValue);
    StoreListIndex(position);
    Click.Emit();
}

void ComboBox::StoreListIndex(SHORT position) {
    if (position == listIndex_)
        return;
    listIndex_ = position;
    ListIndexChanged.Emit(listIndex_);
}

std::u16string ComboBox::Text() const {
    return listIndex_ < 0 ? std::u16string() : entries_[static_cast<std::size_t>(listIndex_)].text;
}

void ComboBox::SetBackColor(OLE_COLOR colour) {
    if (colour == backColor_)
        return;
    backColor_ = colour;
    BackColorChanged.Emit(backColor_);
}

} // namespace orv::forms
