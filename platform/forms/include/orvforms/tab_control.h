// A tab control: a container with a row of captioned tabs above its children.
#pragma once

#include "orvforms/control.h"

#include <vector>

namespace orv::forms {

class ORV_API TabControl final : public Control {
public:
    TabControl(Form& form, Control* container, std::u16string name, SHORT index)
        : Control(ControlKind::TabControl, form, container, std::move(name), index) {}

    SHORT Tabs() const { return static_cast<SHORT>(captions_.size()); }
    // Replaces the tabs; the captions in tab order. At least one tab.
    void SetTabs(std::vector<std::u16string> captions);
    // Run-time error 380 for a tab that does not exist.
    const std::u16string& TabCaption(SHORT tab) const;
    void SetTabCaption(SHORT tab, std::u16string_view caption);
    SHORT Tab() const { return current_; }
    void SetTab(SHORT tab);

    Signal<> TabsChanged;
    Signal<SHORT, const std::u16string&> TabCaptionChanged;
    Signal<SHORT> TabChanged;

private:
    void CheckTab(SHORT tab) const;

    std::vector<std::u16string> captions_{std::u16string()};
    SHORT current_ = 0;
};

} // namespace orv::forms
