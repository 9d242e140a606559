#include "orvforms/tab_control.h"

#include "orvcom/com_error.h"

namespace orv::forms {

void TabControl::SetTabs(std::vector<std::u16string> captions) {
    if (captions.empty())
        com::ThrowRuntimeError(com::RuntimeError::InvalidPropertyValue);
    captions_ = std::move(captions);
    current_ = 0;
    TabsChanged.Emit();
}

void TabControl::CheckTab(SHORT tab) const {
    if (tab < 0 || tab >= Tabs())
        com::ThrowRuntimeError(com::RuntimeError::InvalidPropertyValue);
}

const std::u16string& TabControl::TabCaption(SHORT tab) const {
    CheckTab(tab);
    return captions_[static_cast<std::size_t>(tab)];
}

void TabControl::SetTabCaption(SHORT tab, std::u16string_view caption) {
    CheckTab(tab);
    auto& stored = captions_[static_cast<std::size_t>(tab)];
    if (stored == caption)
        return;
    stored = caption;
    TabCaptionChanged.Emit(tab, stored);
}

void TabControl::SetTab(SHORT tab) {
    CheckTab(tab);
    if (tab == current_)
        return;
    current_ = tab;
    TabChanged.Emit(current_);
}

} // namespace orv::forms
