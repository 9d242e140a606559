#include "script_player.h"

#include "orvcom/com_error.h"
#include "orvcom/ole_text.h"
#include "orvcom/text.h"
#include "window_capture.h"

#include <memory>
#include <string>

namespace orv::forms::win32 {

namespace {

// The virtual key of a scripted key.
WORD VirtualKey(const ScriptedKey& key) {
    using Code = ScriptedKey::Code;
    switch (key.code) {
    case Code::Character:
        return static_cast<WORD>(key.character); // 'A'-'Z' and '0'-'9' are their own keys
    case Code::Return:
    case Code::Enter:
        return VK_RETURN;
    case Code::Escape:
        return VK_ESCAPE;
    case Code::Tab:
    case Code::Backtab:
        return VK_TAB;
    case Code::Space:
        return VK_SPACE;
    case Code::Backspace:
        return VK_BACK;
    case Code::Delete:
        return VK_DELETE;
    case Code::Insert:
        return VK_INSERT;
    case Code::Home:
        return VK_HOME;
    case Code::End:
        return VK_END;
    case Code::PageUp:
        return VK_PRIOR;
    case Code::PageDown:
        return VK_NEXT;
    case Code::Up:
        return VK_UP;
    case Code::Down:
        return VK_DOWN;
    case Code::Left:
        return VK_LEFT;
    case Code::Right:
        return VK_RIGHT;
    case Code::Function:
        return static_cast<WORD>(VK_F1 + key.function - 1);
    }
    return 0;
}

// The keys held while a key is typed, in the thread's keyboard state that
// the dialog manager and the controls read; what was held before comes back.
class HeldModifiers {
public:
    explicit HeldModifiers(const ScriptedKey& key) {
        GetKeyboardState(before_);
        BYTE held[256];
        std::copy(std::begin(before_), std::end(before_), std::begin(held));
        const auto hold = [&held](int vk, bool down) {
            if (down)
                held[vk] |= 0x80;
        };
        hold(VK_CONTROL, key.ctrl);
        hold(VK_LCONTROL, key.ctrl);
        hold(VK_MENU, key.alt);
        hold(VK_LMENU, key.alt);
        const bool shift = key.shift || key.code == ScriptedKey::Code::Backtab;
        hold(VK_SHIFT, shift);
        hold(VK_LSHIFT, shift);
        SetKeyboardState(held);
    }
    ~HeldModifiers() { SetKeyboardState(before_); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    BYTE before_[256];
};

class Player : public std::enable_shared_from_this<Player> {
public:
    Player(FormDialog& dialog, ScriptedInput input) : dialog_(dialog), input_(std::move(input)) {}

    // Performs action `next` and queues the one after it.
    void Step(std::size_t next);

private:
    void Perform(const ScriptedAction& action);
    void Select(const ScriptedAction& action);
    void Click(const ScriptedAction& action);
    void Type(const ScriptedKey& key, HWND target);
    void Screenshot(const ScriptedAction& action);
    // The window of the control the action names, as a user can reach it.
    HWND Reach(const ScriptedAction& action, ControlKind kind, const char* kindName) const;
    void KeyMessage(HWND target, UINT message, WORD vk, bool alt) const;
    [[noreturn]] void Fail(const ScriptedAction& action, HRESULT status,
                           const std::string& why) const;

    FormDialog& dialog_;
    const ScriptedInput input_;
};

void Player::Step(std::size_t next) {
    if (next == input_.actions.size()) {
        // The messages the last action left have run by now, and the
        // display ended with them or not at all.
        if (!dialog_.Ended())
            ThrowScriptError(input_.file, 0, E_UNEXPECTED,
                             u"ended while form '" + dialog_.Model().Name() + u"' is still shown");
        return;
    }
    const ScriptedAction& action = input_.actions[next];
    if (dialog_.Ended())
        Fail(action, E_ACCESSDENIED, "the form is no longer shown");
    Perform(action);
    dialog_.Later([self = shared_from_this(), next] { self->Step(next + 1); });
}

void Player::Perform(const ScriptedAction& action) {
    switch (action.kind) {
    case ScriptedAction::Kind::Select:
        return Select(action);
    case ScriptedAction::Kind::Click:
        return Click(action);
    case ScriptedAction::Kind::Key: {
        HWND focus = GetFocus();
        return Type(action.key,
                    focus && IsChild(dialog_.Window(), focus) ? focus : dialog_.Window());
    }
    case ScriptedAction::Kind::Close:
        // What the title bar's close control sends.
        SendMessageW(dialog_.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    case ScriptedAction::Kind::Screenshot:
        return Screenshot(action);
    }
}

void Player::Select(const ScriptedAction& action) {
    HWND list = Reach(action, ControlKind::ComboBox, "list");
    const std::u16string wanted = com::Utf8ToUtf16(action.argument);
    const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    LRESULT position = -1;
    for (LRESULT i = 0; i < count && position < 0; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0)),
                          L'\0');
        SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        if (com::TextOf(text.data(), text.size()) == wanted)
            position = i;
    }
    if (position < 0)
        Fail(action, E_INVALIDARG,
             "'" + action.control + "' has no entry '" + action.argument + "'");
    // The user opens the list, moves to the entry and takes it with Enter.
    SendMessageW(dialog_.Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    if (!SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0))
        Fail(action, E_FAIL, "the entries of '" + action.control + "' did not open");
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    Type(ScriptedKey{ScriptedKey::Code::Return}, list);
}

void Player::Click(const ScriptedAction& action) {
    HWND button = Reach(action, ControlKind::CommandButton, "button");
    // What a click does: the button takes the focus and tells the dialog.
    SendMessageW(button, BM_CLICK, 0, 0);
}

void Player::Type(const ScriptedKey& key, HWND target) {
    const HeldModifiers held(key);
    const WORD vk = VirtualKey(key);
    KeyMessage(target, key.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, key.alt);
    // The key down may have moved the focus, ended the display or both.
    if (dialog_.Ended())
        return;
    HWND focus = GetFocus();
    KeyMessage(focus && IsChild(dialog_.Window(), focus) ? focus : dialog_.Window(),
               key.alt ? WM_SYSKEYUP : WM_KEYUP, vk, key.alt);
}

// A key message as the modal loop gets it from the queue: through the
// dialog manager, which takes Tab, Enter, Escape, the arrows and the access
// keys, and hands the rest on translated.
void Player::KeyMessage(HWND target, UINT message, WORD vk, bool alt) const {
    const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    LPARAM lParam = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
    if (alt)
        lParam |= LPARAM(1) << 29;
    if (message == WM_KEYUP || message == WM_SYSKEYUP)
        lParam |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    MSG queued{target, message, vk, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    if (!IsDialogMessageW(dialog_.Window(), &queued)) {
        TranslateMessage(&queued);
        DispatchMessageW(&queued);
    }
}

void Player::Screenshot(const ScriptedAction& action) {
    const auto image = CaptureWindow(dialog_.Window());
    if (!image)
        Fail(action, E_FAIL, "the screen cannot be read for a screenshot");
    if (!WritePng(*image, std::filesystem::u8path(action.argument)))
        Fail(action, CTL_E_PATHFILEACCESSERROR,
             "the screenshot cannot be written to '" + action.argument + "'");
}

HWND Player::Reach(const ScriptedAction& action, ControlKind kind, const char* kindName) const {
    const Control* control = nullptr;
    for (const auto& candidate : dialog_.Model().Controls())
        if (com::Utf16ToUtf8(candidate->DisplayName()) == action.control)
            control = candidate.get();
    if (!control)
        Fail(action, E_INVALIDARG, "the form has no control '" + action.control + "'");
    const bool isButton = control->Kind() == ControlKind::CommandButton ||
                          control->Kind() == ControlKind::OptionButton;
    if (kind == ControlKind::CommandButton ? !isButton : control->Kind() != kind)
        Fail(action, E_INVALIDARG, "'" + action.control + "' is not a " + kindName);
    HWND window = dialog_.WindowOf(*control);
    if (!IsWindowVisible(window))
        Fail(action, E_ACCESSDENIED,
             "the user cannot reach '" + action.control + "': it is not shown");
    if (!IsWindowEnabled(window))
        Fail(action, E_ACCESSDENIED,
             "the user cannot reach '" + action.control + "': it is disabled");
    return window;
}

void Player::Fail(const ScriptedAction& action, HRESULT status, const std::string& why) const {
    ThrowScriptError(input_.file, action.line, status, com::Utf8ToUtf16(why));
}

} // namespace

void PlayWhenShown(FormDialog& dialog, ScriptedInput input) {
    auto player = std::make_shared<Player>(dialog, std::move(input));
    dialog.WhenShown([player] { player->Step(0); });
}

} // namespace orv::forms::win32
