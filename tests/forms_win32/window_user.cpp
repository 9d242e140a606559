#include "window_user.h"

#include "control_ids.h"
#include "orvcom/text.h"

#include <gtest/gtest.h>

namespace orv::testing {

namespace {

std::function<void(HWND)> pendingAct;
bool acted = false;

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (IsWindowVisible(window) && std::wstring(className) == L"#32770") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK LookForDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog || !pendingAct)
        return;
    KillTimer(nullptr, timer);
    auto act = std::move(pendingAct);
    pendingAct = nullptr;
    acted = true;
    try {
        act(dialog);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the user's act failed: " << error.what();
        EndDialog(dialog, 0);
    }
}

} // namespace

void WhenShown(std::function<void(HWND)> act) {
    pendingAct = std::move(act);
    acted = false;
    SetTimer(nullptr, 0, 20, LookForDialog);
}

bool Acted() {
    return acted;
}

HWND WindowOf(HWND dialog, const forms::Form& form, std::u16string_view name, SHORT index) {
    const auto& controls = form.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i]->Name() == name && controls[i]->Index() == index)
            return GetDlgItem(dialog, forms::win32::ControlId(i));
    return nullptr;
}

std::string TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return com::Utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

std::string EntriesOf(HWND list) {
    std::string entries;
    const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0)),
                          L'\0');
        SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        entries += (i ? ", " : "") +
                   com::Utf16ToUtf8(std::u16string_view(
                       reinterpret_cast<const char16_t*>(text.data()), text.size())) +
                   "=" + std::to_string(SendMessageW(list, CB_GETITEMDATA, i, 0));
    }
    return entries;
}

RECT PlaceInDialog(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

HostWindow::HostWindow()
    : window_(CreateWindowExW(0, L"STATIC", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                              600, 400, nullptr, nullptr, nullptr, nullptr)) {
    SetActiveWindow(window_);
}

HostWindow::~HostWindow() {
    DestroyWindow(window_);
}

ScriptedUser::ScriptedUser(const std::string& script) {
    environment_.Set("ORVANE_SCRIPTED_INPUT", folder_.WriteFile("script.txt", script).string());
}

} // namespace orv::testing
