#include "orvforms/script_player.h"

#include "orvcom/com_error.h"
#include "orvcom/text.h"

#include <memory>

namespace orv::forms {

namespace {

std::u16string Quoted(std::u16string_view text) {
    std::u16string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back(u'\'');
    quoted.append(text);
    quoted.push_back(u'\'');
    return quoted;
}

bool IsKind(const Control& control, Wanted wanted) {
    const ControlKind kind = control.Kind();
    switch (wanted) {
    case Wanted::List:
        return kind == ControlKind::ComboBox;
    case Wanted::Button:
        return kind == ControlKind::CommandButton || kind == ControlKind::OptionButton;
    case Wanted::OptionButton:
        return kind == ControlKind::OptionButton;
    case Wanted::CommandButton:
        return kind == ControlKind::CommandButton;
    }
    return false;
}

const char16_t* KindName(Wanted wanted) {
    switch (wanted) {
    case Wanted::List:
        return u"a list";
    case Wanted::Button:
        return u"a button";
    case Wanted::OptionButton:
        return u"an option button";
    case Wanted::CommandButton:
        return u"a command button";
    }
    return u"";
}

class Player : public std::enable_shared_from_this<Player> {
public:
    Player(std::shared_ptr<PlayerWindow> window, ScriptedInput input)
        : owned_(std::move(window)), window_(*owned_), input_(std::move(input)) {}

    // Performs action `next` and has the window run the one after it later.
    void Step(std::size_t next);

private:
    void Perform(const ScriptedAction& action);
    void Select(const ScriptedAction& action);
    void Screenshot(const ScriptedAction& action);

    const std::shared_ptr<PlayerWindow> owned_;
    PlayerWindow& window_;
    const ScriptedInput input_;
};

void Player::Step(std::size_t next) {
    if (next == input_.actions.size()) {
        if (!window_.EndsAfterAll())
            ThrowScriptError(input_.file, 0, E_UNEXPECTED, StillShown(window_.Model()));
        return;
    }
    const ScriptedAction& action = input_.actions[next];
    try {
        RequireShown(window_.Model(), !window_.Ended());
        Perform(action);
    } catch (const UserCannot& cannot) {
        ThrowScriptError(input_.file, action.line, cannot.Status(), cannot.Why());
    }
    window_.Later([self = shared_from_this(), next] { self->Step(next + 1); });
}

void Player::Perform(const ScriptedAction& action) {
    switch (action.kind) {
    case ScriptedAction::Kind::Select:
        return Select(action);
    case ScriptedAction::Kind::Click:
        return window_.Click(
            Reach(window_.Model(), com::Utf8ToUtf16(action.control), Wanted::Button, window_));
    case ScriptedAction::Kind::Key:
        return window_.Key(action.key);
    case ScriptedAction::Kind::Close:
        return window_.Close();
    case ScriptedAction::Kind::Screenshot:
        return Screenshot(action);
    }
}

// A user opens the list, moves to the entry and takes it.
void Player::Select(const ScriptedAction& action) {
    auto& list = static_cast<ComboBox&>(
        Reach(window_.Model(), com::Utf8ToUtf16(action.control), Wanted::List, window_));
    const SHORT position = EntryPosition(list, com::Utf8ToUtf16(action.argument));
    if (!window_.OpenList(list))
        throw UserCannot(E_FAIL,
                         u"the entries of " + Quoted(list.DisplayName()) + u" did not open");
    window_.Pick(list, position);
}

void Player::Screenshot(const ScriptedAction& action) {
    const std::u16string path = com::Utf8ToUtf16(action.argument);
    switch (window_.Screenshot(action.argument)) {
    case PlayerWindow::Shot::Written:
        return;
    case PlayerWindow::Shot::UnknownFormat: {
        const auto dot = path.find_last_of(u'.');
        throw UserCannot(E_INVALIDARG,
                         u"a screenshot cannot be written as " +
                             Quoted(dot == std::u16string::npos ? u"" : path.substr(dot)) +
                             u"; name the file .png, .jpg or .bmp");
    }
    case PlayerWindow::Shot::ScreenUnreadable:
        throw UserCannot(E_FAIL, u"the screen cannot be read for a screenshot");
    case PlayerWindow::Shot::NotWritten:
        throw UserCannot(CTL_E_PATHFILEACCESSERROR,
                         u"the screenshot cannot be written to " + Quoted(path));
    }
}

} // namespace

UserCannot::UserCannot(HRESULT status, std::u16string why)
    : status_(status), why_(std::move(why)), what_(com::Utf16ToUtf8(why_)) {}

Control& Reach(const Form& form, std::u16string_view name, Wanted wanted, const UserView& view) {
    Control* control = nullptr;
    for (const auto& candidate : form.Controls())
        if (!control && candidate->DisplayName() == name)
            control = candidate.get();
    if (!control)
        throw UserCannot(E_INVALIDARG, u"the form has no control " + Quoted(name));
    if (!IsKind(*control, wanted))
        throw UserCannot(E_INVALIDARG, Quoted(name) + u" is not " + KindName(wanted));
    if (!view.Shown(*control))
        throw UserCannot(E_ACCESSDENIED,
                         u"the user cannot reach " + Quoted(name) + u": it is not shown");
    if (!view.Enabled(*control))
        throw UserCannot(E_ACCESSDENIED,
                         u"the user cannot reach " + Quoted(name) + u": it is disabled");
    return *control;
}

SHORT EntryPosition(const ComboBox& list, std::u16string_view entry) {
    for (SHORT i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == entry)
            return i;
    throw UserCannot(E_INVALIDARG, Quoted(list.DisplayName()) + u" has no entry " + Quoted(entry));
}

void RequireShown(const Form& form, bool shown) {
    if (!shown || !form.Visible())
        throw UserCannot(E_ACCESSDENIED, u"the form is no longer shown");
}

std::u16string StillShown(const Form& form) {
    return u"ended while form " + Quoted(form.Name()) + u" is still shown";
}

void PlayScript(std::shared_ptr<PlayerWindow> window, ScriptedInput input) {
    std::make_shared<Player>(window, std::move(input))->Step(0);
}

} // namespace orv::forms
