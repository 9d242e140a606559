#include "orvforms/form.h"

#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "orvcom/undo_on_failure.h"
#include "orvforms/presenter.h"

namespace orv::forms {

namespace {

std::unique_ptr<Control> MakeControl(const ControlDescription& d, Form& form, Control* container) {
    switch (d.kind) {
    case ControlKind::Label:
        return std::make_unique<Label>(form, container, d.name, d.index);
    case ControlKind::ComboBox:
        return std::make_unique<ComboBox>(form, container, d.name, d.index);
    case ControlKind::OptionButton:
        return std::make_unique<OptionButton>(form, container, d.name, d.index);
    case ControlKind::Frame:
        return std::make_unique<Frame>(form, container, d.name, d.index);
    case ControlKind::TabControl:
        return std::make_unique<TabControl>(form, container, d.name, d.index);
    case ControlKind::CommandButton:
        return std::make_unique<CommandButton>(form, container, d.name, d.index);
    }
    throw com::ComError(E_INVALIDARG, u"Unknown control kind");
}

void Describe(Control& control, const ControlDescription& d) {
    control.SetPlace(d.place);
    control.SetVisible(d.visible);
    control.SetEnabled(d.enabled);
    if (auto* captioned = dynamic_cast<CaptionedControl*>(&control))
        captioned->SetCaption(d.caption);
    if (auto* button = dynamic_cast<CommandButton*>(&control)) {
        button->SetDefault(d.isDefault);
        button->SetCancel(d.isCancel);
    }
    if (auto* tabs = dynamic_cast<TabControl*>(&control); tabs && !d.tabCaptions.empty())
        tabs->SetTabs(d.tabCaptions);
}

} // namespace

Form::Form(const DialogDescription& d)
    : name_(d.name), caption_(d.caption), border_(d.border), start_(d.start),
      showInTaskbar_(d.showInTaskbar), clientWidth_(d.clientWidth), clientHeight_(d.clientHeight) {
    AddControls(d.controls, nullptr);
}

Form::~Form() = default;

void Form::AddControls(const std::vector<ControlDescription>& descriptions, Control* container) {
    for (const auto& d : descriptions) {
        controls_.push_back(MakeControl(d, *this, container));
        Control& control = *controls_.back();
        Describe(control, d);
        AddControls(d.children, &control);
    }
}

void Form::SetCaption(std::u16string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    CaptionChanged.Emit(caption_);
}

void Form::SetIcon(std::vector<std::byte> icon) {
    icon_ = std::move(icon);
    IconChanged.Emit();
}

void Form::SetTag(std::u16string_view tag) {
    if (tag == tag_)
        return;
    tag_ = tag;
    TagChanged.Emit(tag_);
}

std::vector<Control*> Form::KeyboardOrder() const {
    const auto isOption = [](const Control& control) {
        return control.Kind() == ControlKind::OptionButton;
    };
    std::vector<Control*> order;
    std::vector<bool> placed(controls_.size(), false);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (placed[i])
            continue;
        order.push_back(controls_[i].get());
        if (!isOption(*controls_[i]))
            continue;
        for (std::size_t j = i + 1; j < controls_.size(); ++j)
            if (!placed[j] && isOption(*controls_[j]) &&
                controls_[j]->Container() == controls_[i]->Container()) {
                order.push_back(controls_[j].get());
                placed[j] = true;
            }
    }
    return order;
}

Control* Form::FindControl(std::u16string_view name, SHORT index) const {
    for (const auto& control : controls_)
        if (control->Name() == name && control->Index() == index)
            return control.get();
    return nullptr;
}

Control* Form::Require(std::u16string_view name, SHORT index) const {
    if (Control* control = FindControl(name, index))
        return control;
    if (index == NoIndex)
        throw com::ComError(E_INVALIDARG, u"Form '" + name_ + u"' has no control '" +
                                              std::u16string(name) + u"'");
    com::ThrowRuntimeError(com::RuntimeError::ControlArrayElementMissing,
                           u"Control array element '" + std::u16string(name) + u"(" +
                               com::DecimalText(index) + u")' doesn't exist");
}

void Form::ThrowWrongKind(std::u16string_view name) const {
    throw com::ComError(CTL_E_TYPEMISMATCH,
                        u"Control '" + std::u16string(name) + u"' is of another kind");
}

CommandButton* Form::DefaultButton() const {
    for (const auto& control : controls_)
        if (auto* button = dynamic_cast<CommandButton*>(control.get()); button && button->Default())
            return button;
    return nullptr;
}

CommandButton* Form::CancelButton() const {
    for (const auto& control : controls_)
        if (auto* button = dynamic_cast<CommandButton*>(control.get()); button && button->Cancel())
            return button;
    return nullptr;
}

void Form::CheckNotUnloaded() const {
    if (state_ == FormState::Unloaded)
        com::ThrowRuntimeError(com::RuntimeError::ObjectUnloaded,
                               u"Form '" + name_ + u"' was unloaded");
}

void Form::SetState(FormState state) {
    state_ = state;
    StateChanged.Emit(state_);
}

void Form::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    VisibleChanged.Emit(visible_);
}

void Form::Load() {
    CheckNotUnloaded();
    if (state_ == FormState::Loaded)
        return;
    SetState(FormState::Loaded);
    const com::UndoOnFailure unload([this] { SetState(FormState::Unloaded); });
    if (loadStep_)
        loadStep_();
}

ModalOutcome Form::ShowModal() {
    CheckNotUnloaded();
    if (visible_)
        com::ThrowRuntimeError(com::RuntimeError::FormAlreadyShown);
    auto presenter = CurrentPresenter();
    if (!presenter)
        throw com::ComError(E_FAIL, u"Form '" + name_ +
                                        u"' cannot be shown: no presenter is installed to "
                                        u"display windows in this process");
    Load();
    outcome_ = ModalOutcome::Hidden;
    SetVisible(true);
    {
        const com::UndoOnFailure hide([this] { SetVisible(false); });
        presenter->ShowModal(*this);
    }
    if (visible_) {
        SetVisible(false);
        throw com::ComError(E_UNEXPECTED,
                            u"The presenter returned while form '" + name_ + u"' was still shown");
    }
    return outcome_;
}

void Form::Hide() {
    outcome_ = ModalOutcome::Hidden;
    SetVisible(false);
}

void Form::CloseByTitleBarControl() {
    if (!visible_)
        return;
    outcome_ = ModalOutcome::ClosedByTitleBarControl;
    SetVisible(false);
}

void Form::Unload() {
    if (state_ == FormState::Unloaded)
        return;
    SetVisible(false);
    SetState(FormState::Unloaded);
}

} // namespace orv::forms
