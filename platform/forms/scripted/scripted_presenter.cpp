// The scripted presenter for tests: a script acts as the user of a modal
// form, by the rules every player keeps, on the model's own states.
#include "orvforms/scripted_presenter.h"

#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "orvforms/script_player.h"

namespace orv::forms {

namespace {

// A user without a window sees the model's own states.
class ModelView final : public UserView {
public:
    bool Shown(const Control& control) const override { return control.IsShown(); }
    bool Enabled(const Control& control) const override { return control.AcceptsInput(); }
};

// Runs a user's action by the rules every player keeps, failing as ComError.
template <class Action> decltype(auto) AsUser(Action&& action) {
    try {
        return action();
    } catch (const UserCannot& cannot) {
        throw com::ComError(cannot.Status(), cannot.Why());
    }
}

} // namespace

template <class T>
T& ScriptedUser::Reach(std::u16string_view name, SHORT index, Wanted wanted) const {
    const std::u16string shownName =
        index == NoIndex ? std::u16string(name)
                         : std::u16string(name) + u"(" + com::DecimalText(index) + u")";
    return AsUser([&]() -> T& {
        RequireShown(form_, true);
        return static_cast<T&>(forms::Reach(form_, shownName, wanted, ModelView()));
    });
}

void ScriptedUser::Choose(std::u16string_view list, std::u16string_view entry) {
    auto& combo = Reach<ComboBox>(list, NoIndex, Wanted::List);
    combo.SetListIndex(AsUser([&] { return EntryPosition(combo, entry); }));
}

void ScriptedUser::ChooseAt(std::u16string_view list, SHORT position) {
    auto& combo = Reach<ComboBox>(list, NoIndex, Wanted::List);
    if (position < 0 || position >= combo.ListCount())
        throw com::ComError(E_INVALIDARG, u"'" + combo.DisplayName() + u"' has no entry " +
                                              com::DecimalText(position));
    combo.SetListIndex(position);
}

void ScriptedUser::SwitchOn(std::u16string_view option) {
    Reach<OptionButton>(option, NoIndex, Wanted::OptionButton).SetValue(true);
}

void ScriptedUser::Click(std::u16string_view button, SHORT index) {
    Reach<CommandButton>(button, index, Wanted::CommandButton).Press();
}

void ScriptedUser::Press(CommandButton* button) const {
    AsUser([this] { RequireShown(form_, true); });
    if (button && button->AcceptsInput())
        button->Press();
}

void ScriptedUser::PressEnter() {
    Press(form_.DefaultButton());
}

void ScriptedUser::PressEscape() {
    Press(form_.CancelButton());
}

void ScriptedUser::CloseWindow() {
    AsUser([this] { RequireShown(form_, true); });
    form_.CloseByTitleBarControl();
}

void ScriptedPresenter::ShowModal(Form& form) {
    ++shows_;
    ScriptedUser user(form);
    if (script_)
        script_(user);
    if (form.Visible())
        throw com::ComError(E_UNEXPECTED, u"The scripted user " + StillShown(form));
}

} // namespace orv::forms
