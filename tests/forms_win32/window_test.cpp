// A form in the Win32 presenter's dialog under Wine: the dialog shows what
// the model holds and every change of it, laid out by the form's twips,
// owned by the host's window, with the form's icon and the screen's
// pointer. Run it under an X server.
#include "orvforms/global.h"
#include "sample_dialog.h"
#include "window_user.h"

#include <commctrl.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include <windows.h>

namespace orv::testing {
namespace {

using forms::ModalOutcome;

bool Checked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The screen's pointer reaches the system with no form shown: the wait
// pointer while a dialog loads, before its window exists.
TEST(Win32Dialog, TheScreensPointerShowsBeforeAnyForm) {
    auto& screen = forms::Global::OfThread().Screen();
    screen.SetPointer(forms::MousePointer::Hourglass);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT)) << "the wait pointer";
    screen.SetPointer(forms::MousePointer::Default);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW)) << "the default pointer";
}

TEST(Win32Dialog, TheDialogShowsTheModel) {
    SampleDialog s("taskbar=no");
    s.List().SetListIndex(1);
    s.Option(u"optTwo").SetValue(true);
    s.form.Get<forms::Frame>(u"fraGroup").SetEnabled(false);
    WhenShown([&s](HWND dialog) {
        EXPECT_EQ(TextOf(dialog), "Sample") << "caption";
        HWND list = s.Window(dialog, u"cboName");
        EXPECT_EQ(EntriesOf(list), "Red=10, Green=20, Blue=30");
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 1) << "selection";
        EXPECT_EQ(TextOf(s.Window(dialog, u"lblName")), "&Name") << "label";
        EXPECT_EQ(TextOf(s.Window(dialog, u"fraGroup")), "Group") << "frame";
        EXPECT_FALSE(Checked(s.Window(dialog, u"optOne"))) << "the option that is off";
        EXPECT_TRUE(Checked(s.Window(dialog, u"optTwo"))) << "the option that is on";
        // A disabled frame disables what lies on it.
        EXPECT_FALSE(IsWindowEnabled(s.Window(dialog, u"optOne"))) << "option in a disabled frame";
        EXPECT_TRUE(IsWindowEnabled(list)) << "list outside the frame";
        HWND tabs = s.Window(dialog, u"tbsPages");
        EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2) << "tabs";
        wchar_t caption[32] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption;
        item.cchTextMax = 32;
        SendMessageW(tabs, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(std::wstring(caption), L"Second") << "second tab's caption";
        EXPECT_EQ(GetWindowLongW(s.Window(dialog, u"cmdOK"), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON)
            << "the default button looks it";
        EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)),
                  static_cast<WORD>(GetDlgCtrlID(s.Window(dialog, u"cmdOK"))))
            << "the dialog's default id is the default button's";
        // No task-bar button: with no window of the host, a hidden one owns the dialog.
        HWND owner = GetWindow(dialog, GW_OWNER);
        EXPECT_TRUE(owner && !IsWindowVisible(owner))
            << "owned by a hidden window: no task-bar button";
        // A fixed dialog border: a close control, no sizing, no minimise or maximise.
        const LONG style = GetWindowLongW(dialog, GWL_STYLE);
        EXPECT_TRUE(style & WS_SYSMENU) << "a close control";
        EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
            << "no sizing, no minimise or maximise";
        SendMessageW(s.Window(dialog, u"cmdCancel"), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(s.Show(), ModalOutcome::Hidden);
    EXPECT_EQ(s.pressed, "cmdCancel");
}

TEST(Win32Dialog, ChangesOfTheModelReachTheDialogWhileItShows) {
    SampleDialog s;
    WhenShown([&s](HWND dialog) {
        HWND list = s.Window(dialog, u"cboName");
        s.List().RemoveItem(0);
        s.List().AddItem(u"Grey");
        s.List().SetItemData(s.List().NewIndex(), 40);
        s.List().SetListIndex(2);
        EXPECT_EQ(EntriesOf(list), "Green=20, Blue=30, Grey=40");
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 2) << "selection";
        s.List().Clear();
        EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 0) << "cleared";
        s.form.SetCaption(u"Renamed");
        EXPECT_EQ(TextOf(dialog), "Renamed") << "caption";
        s.Option(u"optOne").SetValue(true);
        EXPECT_TRUE(Checked(s.Window(dialog, u"optOne"))) << "option switched on from code";
        s.Option(u"optTwo").SetValue(true);
        EXPECT_FALSE(Checked(s.Window(dialog, u"optOne"))) << "the group's other option goes off";
        EXPECT_TRUE(Checked(s.Window(dialog, u"optTwo"))) << "the option switched on";
        // A hidden frame hides what lies on it; shown again, it shows it again.
        auto& frame = s.form.Get<forms::Frame>(u"fraGroup");
        frame.SetVisible(false);
        EXPECT_FALSE(IsWindowVisible(s.Window(dialog, u"optOne"))) << "option in a hidden frame";
        frame.SetVisible(true);
        EXPECT_TRUE(IsWindowVisible(s.Window(dialog, u"optOne")))
            << "option in a frame shown again";
        const RECT before = PlaceInDialog(s.Window(dialog, u"optOne"));
        frame.SetPlace({450, 600, 3900, 1200});
        const RECT after = PlaceInDialog(s.Window(dialog, u"optOne"));
        // 300 twips are 20 pixels, give or take a dialog unit's rounding.
        EXPECT_NEAR(after.left - before.left, 20, 2) << "a moved frame moves its option";
        s.form.Get<forms::TabControl>(u"tbsPages").SetTabCaption(0, u"Erste");
        s.form.Get<forms::TabControl>(u"tbsPages").SetTab(1);
        EXPECT_EQ(SendMessageW(s.Window(dialog, u"tbsPages"), TCM_GETCURSEL, 0, 0), 1) << "tab";
        // The screen's pointer: the dialog answers with the wait pointer.
        auto& screen = forms::Global::OfThread().Screen();
        screen.SetPointer(forms::MousePointer::Hourglass);
        SendMessageW(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT)) << "wait pointer over the dialog";
        screen.SetPointer(forms::MousePointer::Default);
        EXPECT_EQ(s.listClicks, 1) << "list clicks from code (SetListIndex; Clear raises none)";
        s.form.Hide();
    });
    EXPECT_EQ(s.Show(), ModalOutcome::Hidden) << "hidden from code";
    EXPECT_FALSE(s.form.Visible()) << "form no longer visible";
}

TEST(Win32Dialog, TheLayoutFollowsTheTwips) {
    SampleDialog s;
    WhenShown([&s](HWND dialog) {
        // At 96 dots per inch a pixel is 15 twips; dialog units round to
        // about two pixels across and one and a half down.
        const auto about = [](LONG pixels, LONG twips, const char* what) {
            EXPECT_NEAR(pixels, twips / 15, 2) << what << ": " << twips << " twips";
        };
        RECT client{};
        GetClientRect(dialog, &client);
        about(client.right, 4500, "client width");
        about(client.bottom, 3000, "client height");
        const RECT option = PlaceInDialog(s.Window(dialog, u"optTwo"));
        about(option.left, 150 + 150, "option inside its frame, left");
        about(option.top, 600 + 750, "option inside its frame, top");
        about(option.right - option.left, 1500, "option width");
        const RECT ok = PlaceInDialog(s.Window(dialog, u"cmdOK"));
        about(ok.left, 2700, "button left");
        about(ok.bottom - ok.top, 450, "button height");
        SendMessageW(s.Window(dialog, u"cmdOK"), BM_CLICK, 0, 0);
    });
    s.Show();
}

TEST(Win32Dialog, TheOwnerIsTheHostsActiveWindow) {
    const HostWindow host;
    SampleDialog s;
    WhenShown([&s, &host](HWND dialog) {
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), host.get()) << "owned by the host's window";
        EXPECT_FALSE(IsWindowEnabled(host.get()))
            << "the host takes no input while the dialog shows";
        SendMessageW(s.Window(dialog, u"cmdOK"), BM_CLICK, 0, 0);
    });
    s.Show();
    EXPECT_TRUE(IsWindowEnabled(host.get())) << "the host takes input again";
}

TEST(Win32Dialog, TheWindowIconComesFromTheForm) {
    const std::filesystem::path ico = ORV_DIALOG_ICON;
    std::ifstream stream(ico, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
    EXPECT_FALSE(bytes.empty()) << "the icon file " << ico.string() << " can be read";
    SampleDialog s;
    std::vector<std::byte> data(bytes.size());
    std::memcpy(data.data(), bytes.data(), bytes.size());
    s.form.SetIcon(std::move(data));
    WhenShown([&s](HWND dialog) {
        EXPECT_NE(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0), 0) << "large icon";
        EXPECT_NE(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0), 0) << "small icon";
        SendMessageW(s.Window(dialog, u"cmdOK"), BM_CLICK, 0, 0);
    });
    s.Show();
}

} // namespace
} // namespace orv::testing
