// What every control of a form has: a name (with an index inside a control
// array), a container, a place in twips, and the Visible and Enabled states.
// The model owns all state; a presenter mirrors it through the signals.
#pragma once

#include "orvcom/types.h"
#include "orvforms/signal.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::forms {

class Form;

enum class ControlKind { Label, ComboBox, OptionButton, Frame, TabControl, CommandButton };

// Position and size within the container, in twips.
struct Bounds {
    LONG left = 0;
    LONG top = 0;
    LONG width = 0;
    LONG height = 0;
    bool operator==(const Bounds&) const = default;
};

// The index of a control that is not an element of a control array.
inline constexpr SHORT NoIndex = -1;

class ORV_API Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    ControlKind Kind() const { return kind_; }
    const std::u16string& Name() const { return name_; }
    SHORT Index() const { return index_; }
    // "cboAudioFormat" or "fraFormatOptions(4)", for messages.
    std::u16string DisplayName() const;

    Form& Parent() const { return form_; }
    // The frame or tab control that holds this control; null on the form itself.
    Control* Container() const { return container_; }
    const std::vector<Control*>& Children() const { return children_; }

    const Bounds& Place() const { return bounds_; }
    void SetPlace(const Bounds& bounds);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Whether a user can see the control: it, every container and the form are visible.
    bool IsShown() const;
    // Whether a user can act on it: shown, and it and every container enabled.
    bool AcceptsInput() const;
    // Whether the keyboard's focus can rest on it: lists, option buttons,
    // tab controls and command buttons can; labels and frames cannot.
    bool TakesFocus() const;

    Signal<const Bounds&> PlaceChanged;
    Signal<bool> VisibleChanged;
    Signal<bool> EnabledChanged;

protected:
    Control(ControlKind kind, Form& form, Control* container, std::u16string name, SHORT index);

private:
    ControlKind kind_;
    Form& form_;
    Control* container_;
    std::u16string name_;
    SHORT index_;
    std::vector<Control*> children_;
    Bounds bounds_;
    bool visible_ = true;
    bool enabled_ = true;
};

// A control that shows one caption (labels, frames, buttons).
class ORV_API CaptionedControl : public Control {
public:
    const std::u16string& Caption() const { return caption_; }
    void SetCaption(std::u16string_view caption);

    Signal<const std::u16string&> CaptionChanged;

protected:
    using Control::Control;

private:
    std::u16string caption_;
};

} // namespace orv::forms
