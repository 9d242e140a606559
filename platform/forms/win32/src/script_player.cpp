#include "orvforms/script_player.h"

#include "png_image.h"
#include "win32_presenter.h"

#include <filesystem>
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

// The dialog's windows as a user works them.
class DialogPlayer final : public PlayerWindow {
public:
    explicit DialogPlayer(FormWindow& dialog) : dialog_(dialog) {}

    Form& Model() const override { return dialog_.Model(); }
    bool Shown(const Control& control) const override {
        return IsWindowVisible(dialog_.WindowOf(control));
    }
    bool Enabled(const Control& control) const override {
        return IsWindowEnabled(dialog_.WindowOf(control));
    }
    bool OpenList(ComboBox& list) override {
        HWND window = dialog_.WindowOf(list);
        SendMessageW(dialog_.Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), TRUE);
        SendMessageW(window, CB_SHOWDROPDOWN, TRUE, 0);
        return SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0) != 0;
    }
    // The user moves to the entry and takes it with Enter.
    void Pick(ComboBox& list, SHORT position) override {
        HWND window = dialog_.WindowOf(list);
        SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        Type(ScriptedKey{ScriptedKey::Code::Return}, window);
    }
    // What a click does: the button takes the focus and tells the dialog.
    void Click(Control& button) override { SendMessageW(dialog_.WindowOf(button), BM_CLICK, 0, 0); }
    void Key(const ScriptedKey& key) override { Type(key, FocusOrDialog()); }
    // What the title bar's close control sends.
    void Close() override { SendMessageW(dialog_.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }
    Shot Screenshot(const std::string& path) override {
        const auto image = CaptureWindow(dialog_.Window());
        if (!image)
            return Shot::ScreenUnreadable;
        return WritePng(*image, std::filesystem::u8path(path)) ? Shot::Written : Shot::NotWritten;
    }
    bool Ended() const override { return dialog_.Ended(); }
    // The messages the last action left have run by now, and the display
    // ended with them or not at all.
    bool EndsAfterAll() override { return dialog_.Ended(); }
    void Later(std::function<void()> step) override { dialog_.Later(std::move(step)); }

private:
    HWND FocusOrDialog() const {
        HWND focus = GetFocus();
        return focus && IsChild(dialog_.Window(), focus) ? focus : dialog_.Window();
    }
    void Type(const ScriptedKey& key, HWND target);
    void KeyMessage(HWND target, UINT message, WORD vk, bool alt) const;

    FormWindow& dialog_;
};

void DialogPlayer::Type(const ScriptedKey& key, HWND target) {
    const HeldModifiers held(key);
    const WORD vk = VirtualKey(key);
    KeyMessage(target, key.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, key.alt);
    // The key down may have moved the focus, ended the display or both.
    if (dialog_.Ended())
        return;
    KeyMessage(FocusOrDialog(), key.alt ? WM_SYSKEYUP : WM_KEYUP, vk, key.alt);
}

// A key message as the modal loop gets it from the queue: through the
// dialog manager, which takes Tab, Enter, Escape, the arrows and the access
// keys, and hands the rest on translated.
void DialogPlayer::KeyMessage(HWND target, UINT message, WORD vk, bool alt) const {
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

} // namespace

void PlayWhenShown(FormWindow& dialog, ScriptedInput input) {
    auto player = std::make_shared<DialogPlayer>(dialog);
    dialog.WhenShown([player, script = std::make_shared<ScriptedInput>(std::move(input))] {
        PlayScript(player, std::move(*script));
    });
}

} // namespace orv::forms::win32
