#include "orvforms/control.h"

#include "orvcom/text.h"
#include "orvforms/form.h"

namespace orv::forms {

Control::Control(ControlKind kind, Form& form, Control* container, std::u16string name, SHORT index)
    : kind_(kind), form_(form), container_(container), name_(std::move(name)), index_(index) {
    if (container_)
        container_->children_.push_back(this);
}

Control::~Control() = default;

std::u16string Control::DisplayName() const {
    if (index_ == NoIndex)
        return name_;
    return name_ + u"(" + com::DecimalText(index_) + u")";
}

void Control::SetPlace(const Bounds& bounds) {
    if (bounds == bounds_)
        return;
    bounds_ = bounds;
    PlaceChanged.Emit(bounds_);
}

void Control::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    VisibleChanged.Emit(visible_);
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    EnabledChanged.Emit(enabled_);
}

bool Control::IsShown() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_)
            return false;
    return form_.Visible();
}

bool Control::AcceptsInput() const {
    if (!IsShown())
        return false;
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_)
            return false;
    return true;
}

bool Control::TakesFocus() const {
    return kind_ == ControlKind::ComboBox || kind_ == ControlKind::OptionButton ||
           kind_ == ControlKind::TabControl || kind_ == ControlKind::CommandButton;
}

void CaptionedControl::SetCaption(std::u16string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    CaptionChanged.Emit(caption_);
}

} // namespace orv::forms
