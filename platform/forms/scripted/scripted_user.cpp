#include "orvcom/com_error.h"
#include "orvforms/scripted_presenter.h"

namespace orv::forms {

namespace {
[[noreturn]] void Refuse(const Control& control, std::u16string_view why) {
    throw com::ComError(E_ACCESSDENIED, u"The user cannot reach '" + control.DisplayName() +
                                            u"': " + std::u16string(why));
}
} // namespace

template <class T> T& ScriptedUser::Reach(std::u16string_view name, SHORT index) const {
    Control* control = form_.FindControl(name, index);
    auto* typed = dynamic_cast<T*>(control);
    if (!typed)
        throw com::ComError(E_INVALIDARG, u"Form '" + form_.Name() + u"' has no such control '" +
                                              std::u16string(name) + u"'");
    if (!typed->IsShown())
        Refuse(*typed, u"it is not shown");
    if (!typed->AcceptsInput())
        Refuse(*typed, u"it is disabled");
    return *typed;
}

void ScriptedUser::Choose(std::u16string_view list, std::u16string_view entry) {
    auto& combo = Reach<ComboBox>(list);
    for (SHORT i = 0; i < combo.ListCount(); ++i) {
        if (combo.List(i) == entry) {
            combo.SetListIndex(i);
            return;
        }
    }
    throw com::ComError(E_INVALIDARG, u"'" + combo.DisplayName() + u"' has no entry '" +
                                          std::u16string(entry) + u"'");
}

void ScriptedUser::ChooseAt(std::u16string_view list, SHORT position) {
    auto& combo = Reach<ComboBox>(list);
    if (position < 0 || position >= combo.ListCount())
        throw com::ComError(E_INVALIDARG, u"'" + combo.DisplayName() + u"' has no such entry");
    combo.SetListIndex(position);
}

void ScriptedUser::SwitchOn(std::u16string_view option) {
    Reach<OptionButton>(option).SetValue(true);
}

void ScriptedUser::Click(std::u16string_view button, SHORT index) {
    Reach<CommandButton>(button, index).Press();
}

void ScriptedUser::Press(CommandButton* button) const {
    RequireShownForm();
    if (button && button->AcceptsInput())
        button->Press();
}

void ScriptedUser::RequireShownForm() const {
    if (!form_.Visible())
        throw com::ComError(E_ACCESSDENIED, u"Form '" + form_.Name() + u"' is not shown");
}

void ScriptedUser::PressEnter() {
    Press(form_.DefaultButton());
}

void ScriptedUser::PressEscape() {
    Press(form_.CancelButton());
}

void ScriptedUser::CloseWindow() {
    RequireShownForm();
    form_.CloseByTitleBarControl();
}

} // namespace orv::forms
