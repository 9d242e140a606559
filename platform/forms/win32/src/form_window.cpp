#include "form_window.h"

#include "control_ids.h"
#include "dialog_template.h"
#include "orvcom/com_error.h"
#include "orvcom/ole_text.h"
#include "orvforms/global.h"
#include "win32_presenter.h"

#include <algorithm>
#include <commctrl.h>

namespace orv::forms::win32 {

namespace {

// Runs the steps that Later queued.
constexpr UINT LaterMessage = WM_APP + 1;

// The module these functions are in, which the dialog belongs to.
HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

// A window that is never shown, for the length of one display; none for a
// null module.
class HiddenOwner {
public:
    explicit HiddenOwner(HINSTANCE module)
        : window_(module ? CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                           nullptr, module, nullptr)
                         : nullptr) {}
    ~HiddenOwner() {
        if (window_)
            DestroyWindow(window_);
    }
    HiddenOwner(const HiddenOwner&) = delete;
    HiddenOwner& operator=(const HiddenOwner&) = delete;
    HWND Window() const { return window_; }

private:
    HWND window_;
};

RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

} // namespace

FormWindow::FormWindow(Form& form)
    : form_(form), units_(DialogUnits::OfFont(font_)), windows_(form.Controls().size()) {}

HWND FormWindow::WindowOf(const Control& control) const {
    const auto& controls = form_.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].get() == &control)
            return windows_[i];
    return nullptr;
}

Control* FormWindow::ControlOf(HWND window) const {
    for (std::size_t i = 0; i < windows_.size(); ++i)
        if (window && windows_[i] == window)
            return form_.Controls()[i].get();
    return nullptr;
}

void FormWindow::RunModal(HWND owner) {
    ended_ = !form_.Visible();
    if (ended_)
        return;
    // A window the host does not own gets a task-bar button of its own,
    // unless a hidden window of the call owns it.
    HiddenOwner hidden(owner || form_.ShowInTaskbar() ? nullptr : ThisModule());
    owner_ = owner ? owner : hidden.Window();
    const DialogTemplate dialogTemplate(form_, units_, font_);
    const INT_PTR result =
        DialogBoxIndirectParamW(ThisModule(), dialogTemplate.Get(), owner_, &FormWindow::Procedure,
                                reinterpret_cast<LPARAM>(this));
    // Steps still queued run now, to find the display ended.
    while (!later_.empty())
        RunLaterStep();
    if (result == -1 && !failure_)
        throw com::ComError(HRESULT_FROM_WIN32(GetLastError()),
                            u"The window of form '" + form_.Name() + u"' cannot be created");
    if (failure_)
        std::rethrow_exception(failure_);
}

INT_PTR CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* dialog = reinterpret_cast<FormWindow*>(lParam);
        dialog->Forward([dialog, window] { dialog->Initialise(window); });
        // The system gives the focus to the first control that takes it.
        return TRUE;
    }
    auto* dialog = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, DWLP_USER));
    return dialog ? dialog->Handle(message, wParam, lParam) : FALSE;
}

void FormWindow::Initialise(HWND window) {
    window_ = window;
    const auto& controls = form_.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        windows_[i] = GetDlgItem(window, ControlId(i));
    SetWindowTextW(window, com::OleText(form_.Caption()));
    connections_.Watch(form_.CaptionChanged, [window](const std::u16string& caption) {
        SetWindowTextW(window, com::OleText(caption));
    });
    ShowIcon();
    connections_.Watch(form_.IconChanged, [this] { ShowIcon(); });
    connections_.Watch(form_.VisibleChanged, [this](bool visible) {
        if (!visible)
            EndDisplay();
    });
    MirrorControls(*this, connections_);
    PlaceOnScreen();
    if (whenLoaded_)
        whenLoaded_();
    if (whenShown_)
        Later(std::move(whenShown_));
}

void FormWindow::ShowIcon() {
    icons_ = WindowIcons(form_.Icon());
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons_.Large()));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons_.Small()));
}

void FormWindow::PlaceOnScreen() {
    RECT around{};
    switch (form_.Start()) {
    case StartUpPosition::CentreOwner:
        if (owner_ && IsWindowVisible(owner_) && !IsIconic(owner_)) {
            GetWindowRect(owner_, &around);
            break;
        }
        [[fallthrough]];
    case StartUpPosition::CentreScreen:
        around = WorkArea(owner_ ? owner_ : window_);
        break;
    case StartUpPosition::Manual:
    case StartUpPosition::SystemDefault:
        return;
    }
    RECT own{};
    GetWindowRect(window_, &own);
    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    // Wholly on the screen, even when the owner is near its edge.
    const RECT screen = WorkArea(owner_ ? owner_ : window_);
    LONG left = around.left + (around.right - around.left - width) / 2;
    LONG top = around.top + (around.bottom - around.top - height) / 2;
    left = std::max(screen.left, std::min(left, screen.right - width));
    top = std::max(screen.top, std::min(top, screen.bottom - height));
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (Control* control = ControlOf(header->hwndFrom))
            ForwardCommand(*this, *control, header->code);
        return TRUE;
    }
    case WM_CLOSE:
        // The title-bar close control: the model decides, the window stays
        // until the form hides.
        Forward([this] { form_.CloseByTitleBarControl(); });
        return TRUE;
    case WM_SETCURSOR:
        if (Global::OfThread().Screen().Pointer() != MousePointer::Hourglass)
            return FALSE;
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        const Control* control = ControlOf(reinterpret_cast<HWND>(lParam));
        HBRUSH brush = control ? ListBackground(*control, reinterpret_cast<HDC>(wParam)) : nullptr;
        return reinterpret_cast<INT_PTR>(brush);
    }
    case LaterMessage:
        RunLaterStep();
        return TRUE;
    case WM_DESTROY:
        // The windows go now; the model stays and must not reach them.
        connections_.Clear();
        window_ = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

void FormWindow::Command(WORD id, WORD code, HWND control) {
    // Escape, and Enter where the dialog has no default button: the
    // dialog manager's own ids, which the form's buttons answer.
    if (id == IDCANCEL || id == IDOK) {
        Forward([this, id] {
            CommandButton* button = id == IDCANCEL ? form_.CancelButton() : form_.DefaultButton();
            if (button && button->AcceptsInput())
                button->Press();
        });
        return;
    }
    if (Control* target = ControlOf(control ? control : GetDlgItem(window_, id)))
        ForwardCommand(*this, *target, code);
}

void FormWindow::Forward(const std::function<void()>& response) {
    if (!RunResponse(response, failure_))
        EndDisplay();
}

void FormWindow::Later(std::function<void()> step) {
    later_.push_back(std::move(step));
    if (window_ && !ended_)
        PostMessageW(window_, LaterMessage, 0, 0);
}

void FormWindow::RunLaterStep() {
    if (later_.empty())
        return;
    auto step = std::move(later_.front());
    later_.pop_front();
    Forward(step);
}

void FormWindow::EndDisplay() {
    if (ended_)
        return;
    ended_ = true;
    if (window_)
        EndDialog(window_, 0);
}

} // namespace orv::forms::win32
