// A form: a window with its controls, built from a dialog description, with
// the lifecycle create (the constructor), load (runs the load step once),
// show modal (through the process's presenter), hide (ends the modal
// display), close by the title-bar control (ends it too, as a distinct
// outcome) and unload. The form owns its controls.
#pragma once

#include "orvcom/types.h"
#include "orvforms/captioned_controls.h"
#include "orvforms/combo_box.h"
#include "orvforms/dialog_description.h"
#include "orvforms/signal.h"
#include "orvforms/tab_control.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::forms {

enum class FormState { Created, Loaded, Unloaded };

// How a modal display ended.
enum class ModalOutcome {
    Hidden,                  // the form hid itself (its code called Hide)
    ClosedByTitleBarControl, // the user closed the window
};

class ORV_API Form {
public:
    explicit Form(const DialogDescription& description);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    ~Form();

    const std::u16string& Name() const { return name_; }

    const std::u16string& Caption() const { return caption_; }
    void SetCaption(std::u16string_view caption);
    // An .ico image; empty for none.
    const std::vector<std::byte>& Icon() const { return icon_; }
    void SetIcon(std::vector<std::byte> icon);
    const std::u16string& Tag() const { return tag_; }
    void SetTag(std::u16string_view tag);

    BorderStyle Border() const { return border_; }
    StartUpPosition Start() const { return start_; }
    bool ShowInTaskbar() const { return showInTaskbar_; }
    LONG ClientWidth() const { return clientWidth_; }
    LONG ClientHeight() const { return clientHeight_; }

    // Every control, containers before what they hold, in description order.
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
    // The controls in the keyboard's order, which every window of the form
    // keeps: the order of Controls(), except that the option buttons of one
    // container come together where the first of them is. Tab visits those
    // that take the focus, the option buttons of a container as one stop
    // within which the arrow keys move; a label gives its access key to the
    // control after it.
    std::vector<Control*> KeyboardOrder() const;
    // Null when the form has no control of that name and index.
    Control* FindControl(std::u16string_view name, SHORT index = NoIndex) const;
    // Throws run-time error 340 for a control array element that does not
    // exist, E_INVALIDARG for any other missing control, run-time error 13
    // for a control of another kind.
    template <class T> T& Get(std::u16string_view name, SHORT index = NoIndex) const {
        auto* control = dynamic_cast<T*>(Require(name, index));
        if (!control)
            ThrowWrongKind(name);
        return *control;
    }
    CommandButton* DefaultButton() const;
    CommandButton* CancelButton() const;

    // The step that Load runs, once. Set it before the form is loaded.
    void SetLoadStep(std::function<void()> step) { loadStep_ = std::move(step); }

    FormState State() const { return state_; }
    bool Visible() const { return visible_; }
    // Runs the load step unless the form is loaded already. A failing load
    // step leaves the form unloaded and its error passes on.
    void Load();
    // Loads the form if needed and shows it through the process's presenter
    // until it is hidden or closed. Fails at once when no presenter is
    // installed, with run-time error 400 when the form is shown already.
    ModalOutcome ShowModal();
    void Hide();
    // What the title-bar close control does: ends the display, and the
    // modal show reports ClosedByTitleBarControl.
    void CloseByTitleBarControl();
    // Hides the form if shown; afterwards it can be neither loaded nor shown.
    void Unload();

    Signal<const std::u16string&> CaptionChanged;
    Signal<> IconChanged;
    Signal<const std::u16string&> TagChanged;
    Signal<bool> VisibleChanged;
    Signal<FormState> StateChanged;

private:
    void AddControls(const std::vector<ControlDescription>& descriptions, Control* container);
    Control* Require(std::u16string_view name, SHORT index) const;
    [[noreturn]] void ThrowWrongKind(std::u16string_view name) const;
    void SetVisible(bool visible);
    void SetState(FormState state);
    void CheckNotUnloaded() const;

    std::u16string name_;
    std::u16string caption_;
    std::vector<std::byte> icon_;
    std::u16string tag_;
    BorderStyle border_;
    StartUpPosition start_;
    bool showInTaskbar_;
    LONG clientWidth_;
    LONG clientHeight_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::function<void()> loadStep_;
    FormState state_ = FormState::Created;
    bool visible_ = false;
    ModalOutcome outcome_ = ModalOutcome::Hidden;
};

} // namespace orv::forms
