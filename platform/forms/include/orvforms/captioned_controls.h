// The captioned controls that hold no list: labels, frames, command buttons
// and option buttons.
#pragma once

#include "orvforms/control.h"

namespace orv::forms {

// A caption and nothing else.
class ORV_API Label final : public CaptionedControl {
public:
    Label(Form& form, Control* container, std::u16string name, SHORT index)
        : CaptionedControl(ControlKind::Label, form, container, std::move(name), index) {}
};

// A captioned container. Option buttons inside one frame form one group.
class ORV_API Frame final : public CaptionedControl {
public:
    Frame(Form& form, Control* container, std::u16string name, SHORT index)
        : CaptionedControl(ControlKind::Frame, form, container, std::move(name), index) {}
};

// The form's default button is pressed by Enter, its cancel button by Escape.
class ORV_API CommandButton final : public CaptionedControl {
public:
    CommandButton(Form& form, Control* container, std::u16string name, SHORT index)
        : CaptionedControl(ControlKind::CommandButton, form, container, std::move(name), index) {}

    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel);

    // What a press does, by the user or from code: raises Click.
    void Press() { Click.Emit(); }

    Signal<bool> DefaultChanged;
    Signal<bool> CancelChanged;
    Signal<> Click;

private:
    bool default_ = false;
    bool cancel_ = false;
};

// The buttons with the same container form one group: at most one of them is
// on. Switching one on, by the user or from code, raises its Click every
// time, also when it was on already; switching off raises nothing.
class ORV_API OptionButton final : public CaptionedControl {
public:
    OptionButton(Form& form, Control* container, std::u16string name, SHORT index)
        : CaptionedControl(ControlKind::OptionButton, form, container, std::move(name), index) {}

    bool Value() const { return value_; }
    // On: the other buttons of the group go off first, then Click is raised.
    void SetValue(bool on);

    Signal<bool> ValueChanged;
    Signal<> Click;

private:
    void StoreValue(bool on);

    bool value_ = false;
};

} // namespace orv::forms
