// A form in the Win32 presenter's dialog under Wine: the dialog shows what
// the model holds and every change of it, what the user does reaches the
// model as its own operation, scripted input acts as the user, and a show
// without a display fails at once. Run it under an X server; with the
// argument --without-display, run it where there is none.
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "orvforms/form.h"
#include "orvforms/global.h"
#include "orvforms/presenter.h"
#include "window_checks.h"
#include "window_sample_form.h"
#include "window_user.h"

#include <chrono>
#include <commctrl.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <windows.h>

namespace orv::testing {
namespace {

using forms::ComboBox;
using forms::CommandButton;
using forms::Form;
using forms::ModalOutcome;
using forms::OptionButton;

// The sample form with buttons that hide it, as a dialog's code would, and
// a count of the notifications its controls raise.
std::string WithFormAttributes(const std::string& attributes) {
    std::string text = WindowSampleForm;
    const std::string first = "form frmSample";
    text.insert(text.find(first) + first.size(), " " + attributes);
    return text;
}

struct Sample {
    // formAttributes: more attributes of the form, as a description writes them.
    explicit Sample(const std::string& formAttributes = "")
        : form(forms::ParseDialogDescription(WithFormAttributes(formAttributes))) {
        form.Get<CommandButton>(u"cmdCancel").SetCaption(u"&Cancel");
        for (const char16_t* name : {u"cmdOK", u"cmdCancel"})
            form.Get<CommandButton>(name).Click.Connect([this, name] {
                pressed = com::Utf16ToUtf8(name);
                form.Hide();
            });
        List().Click.Connect([this] { ++listClicks; });
        for (const char16_t* name : {u"optOne", u"optTwo"})
            Option(name).Click.Connect([this] { ++optionClicks; });
        for (const auto& [text, data] : {std::pair{u"Red", 10}, {u"Green", 20}, {u"Blue", 30}}) {
            List().AddItem(text);
            List().SetItemData(List().NewIndex(), data);
        }
    }
    ComboBox& List() { return form.Get<ComboBox>(u"cboName"); }
    OptionButton& Option(const char16_t* name) { return form.Get<OptionButton>(name); }
    HWND Window(HWND dialog, const char16_t* name) { return WindowOf(dialog, form, name); }
    // Shows the form with a user who acts (WhenShown) in front of it.
    ModalOutcome Show() {
        const ModalOutcome outcome = form.ShowModal();
        Check().Expect(Acted(), "the dialog showed and the user acted");
        return outcome;
    }

    Form form;
    std::string pressed;
    int listClicks = 0;
    int optionClicks = 0;
};

} // namespace
} // namespace orv::testing

namespace orv::forms {
std::ostream& operator<<(std::ostream& out, ModalOutcome outcome) {
    return out << (outcome == ModalOutcome::Hidden ? "hidden" : "closed by the title-bar control");
}
} // namespace orv::forms

namespace orv::testing {
namespace {

bool Checked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TheDialogShowsTheModel() {
    Sample s("taskbar=no");
    s.List().SetListIndex(1);
    s.Option(u"optTwo").SetValue(true);
    s.form.Get<forms::Frame>(u"fraGroup").SetEnabled(false);
    WhenShown([&s](HWND dialog) {
        Check().ExpectEqual(TextOf(dialog), std::string("Sample"), "caption");
        HWND list = s.Window(dialog, u"cboName");
        Check().ExpectEqual(EntriesOf(list), std::string("Red=10, Green=20, Blue=30"), "entries");
        Check().ExpectEqual(SendMessageW(list, CB_GETCURSEL, 0, 0), LRESULT(1), "selection");
        Check().ExpectEqual(TextOf(s.Window(dialog, u"lblName")), std::string("&Name"), "label");
        Check().ExpectEqual(TextOf(s.Window(dialog, u"fraGroup")), std::string("Group"), "frame");
        Check().Expect(!Checked(s.Window(dialog, u"optOne")) &&
                           Checked(s.Window(dialog, u"optTwo")),
                       "the option that is on is checked, the other not");
        // A disabled frame disables what lies on it.
        Check().Expect(!IsWindowEnabled(s.Window(dialog, u"optOne")), "option in a disabled frame");
        Check().Expect(IsWindowEnabled(list), "list outside the frame");
        HWND tabs = s.Window(dialog, u"tbsPages");
        Check().ExpectEqual(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), LRESULT(2), "tabs");
        wchar_t caption[32] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption;
        item.cchTextMax = 32;
        SendMessageW(tabs, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
        Check().Expect(std::wstring(caption) == L"Second", "second tab's caption");
        Check().Expect((GetWindowLongW(s.Window(dialog, u"cmdOK"), GWL_STYLE) & 0x0F) ==
                           BS_DEFPUSHBUTTON,
                       "the default button looks it");
        Check().ExpectEqual(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)),
                            static_cast<WORD>(GetDlgCtrlID(s.Window(dialog, u"cmdOK"))),
                            "the dialog's default id is the default button's");
        // No task-bar button: with no window of the host, a hidden one owns the dialog.
        HWND owner = GetWindow(dialog, GW_OWNER);
        Check().Expect(owner && !IsWindowVisible(owner),
                       "owned by a hidden window: no task-bar button");
        const LONG style = GetWindowLongW(dialog, GWL_STYLE);
        Check().Expect((style & WS_SYSMENU) &&
                           !(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)),
                       "fixed dialog border: a close control, no sizing, no minimise or maximise");
        SendMessageW(s.Window(dialog, u"cmdCancel"), BM_CLICK, 0, 0);
    });
    Check().ExpectEqual(s.Show(), ModalOutcome::Hidden, "outcome");
    Check().ExpectEqual(s.pressed, std::string("cmdCancel"), "pressed");
}

void ChangesOfTheModelReachTheDialogWhileItShows() {
    Sample s;
    WhenShown([&s](HWND dialog) {
        HWND list = s.Window(dialog, u"cboName");
        s.List().RemoveItem(0);
        s.List().AddItem(u"Grey");
        s.List().SetItemData(s.List().NewIndex(), 40);
        s.List().SetListIndex(2);
        Check().ExpectEqual(EntriesOf(list), std::string("Green=20, Blue=30, Grey=40"), "entries");
        Check().ExpectEqual(SendMessageW(list, CB_GETCURSEL, 0, 0), LRESULT(2), "selection");
        s.List().Clear();
        Check().ExpectEqual(SendMessageW(list, CB_GETCOUNT, 0, 0), LRESULT(0), "cleared");
        s.form.SetCaption(u"Renamed");
        Check().ExpectEqual(TextOf(dialog), std::string("Renamed"), "caption");
        s.Option(u"optOne").SetValue(true);
        Check().Expect(Checked(s.Window(dialog, u"optOne")), "option switched on from code");
        s.Option(u"optTwo").SetValue(true);
        Check().Expect(!Checked(s.Window(dialog, u"optOne")) &&
                           Checked(s.Window(dialog, u"optTwo")),
                       "the group's other option goes off");
        // A hidden frame hides what lies on it; shown again, it shows it again.
        auto& frame = s.form.Get<forms::Frame>(u"fraGroup");
        frame.SetVisible(false);
        Check().Expect(!IsWindowVisible(s.Window(dialog, u"optOne")), "option in a hidden frame");
        frame.SetVisible(true);
        Check().Expect(IsWindowVisible(s.Window(dialog, u"optOne")),
                       "option in a frame shown again");
        const RECT before = PlaceInDialog(s.Window(dialog, u"optOne"));
        frame.SetPlace({450, 600, 3900, 1200});
        const RECT after = PlaceInDialog(s.Window(dialog, u"optOne"));
        // 300 twips are 20 pixels, give or take a dialog unit's rounding.
        Check().Expect(std::abs(after.left - before.left - 20) <= 2,
                       "a moved frame moves its option");
        s.form.Get<forms::TabControl>(u"tbsPages").SetTabCaption(0, u"Erste");
        s.form.Get<forms::TabControl>(u"tbsPages").SetTab(1);
        Check().ExpectEqual(SendMessageW(s.Window(dialog, u"tbsPages"), TCM_GETCURSEL, 0, 0),
                            LRESULT(1), "tab");
        // The screen's pointer: the dialog answers with the wait pointer.
        auto& screen = forms::Global::OfThread().Screen();
        screen.SetPointer(forms::MousePointer::Hourglass);
        SendMessageW(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        Check().Expect(GetCursor() == LoadCursorW(nullptr, IDC_WAIT),
                       "wait pointer over the dialog");
        screen.SetPointer(forms::MousePointer::Default);
        Check().ExpectEqual(s.listClicks, 1,
                            "list clicks from code (SetListIndex; Clear raises none)");
        s.form.Hide();
    });
    Check().ExpectEqual(s.Show(), ModalOutcome::Hidden, "hidden from code");
    Check().Expect(!s.form.Visible(), "form no longer visible");
}

void TheLayoutFollowsTheTwips() {
    Sample s;
    WhenShown([&s](HWND dialog) {
        // At 96 dots per inch a pixel is 15 twips; dialog units round to
        // about two pixels across and one and a half down.
        const auto about = [](LONG pixels, LONG twips, const std::string& what) {
            Check().Expect(std::abs(pixels - twips / 15) <= 2,
                           what + ": " + std::to_string(pixels) + " pixels for " +
                               std::to_string(twips) + " twips");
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

void TheOwnerIsTheHostsActiveWindow() {
    HWND host = CreateWindowExW(0, L"STATIC", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                600, 400, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(host);
    Sample s;
    WhenShown([&s, host](HWND dialog) {
        Check().Expect(GetWindow(dialog, GW_OWNER) == host, "owned by the host's window");
        Check().Expect(!IsWindowEnabled(host), "the host takes no input while the dialog shows");
        SendMessageW(s.Window(dialog, u"cmdOK"), BM_CLICK, 0, 0);
    });
    s.Show();
    Check().Expect(IsWindowEnabled(host), "the host takes input again");
    DestroyWindow(host);
}

void TheWindowIconComesFromTheForm(const std::filesystem::path& ico) {
    std::ifstream stream(ico, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
    Check().Expect(!bytes.empty(), "the icon file " + ico.string() + " can be read");
    Sample s;
    std::vector<std::byte> data(bytes.size());
    std::memcpy(data.data(), bytes.data(), bytes.size());
    s.form.SetIcon(std::move(data));
    WhenShown([&s](HWND dialog) {
        Check().Expect(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0) != 0, "large icon");
        Check().Expect(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0) != 0, "small icon");
        SendMessageW(s.Window(dialog, u"cmdOK"), BM_CLICK, 0, 0);
    });
    s.Show();
}

// What the scripted user does reaches the model once, as the model's own operations.
void TheScriptActsAsTheUser() {
    struct Case {
        const char* what;
        const char* script;
        const char* pressed;
        ModalOutcome outcome;
    };
    const Case cases[] = {
        {"Enter", "select cboName Blue\nclick optTwo\nkey Enter\n", "cmdOK", ModalOutcome::Hidden},
        {"the OK button", "select cboName Blue\nclick optTwo\nclick cmdOK\n", "cmdOK",
         ModalOutcome::Hidden},
        {"the access key", "select cboName Blue\nclick optTwo\nkey Alt+O\n", "cmdOK",
         ModalOutcome::Hidden},
        {"Escape", "select cboName Blue\nclick optTwo\nkey Escape\n", "cmdCancel",
         ModalOutcome::Hidden},
        {"the close control", "select cboName Blue\nclick optTwo\nclose\n", "",
         ModalOutcome::ClosedByTitleBarControl},
    };
    for (const Case& c : cases) {
        Sample s;
        const ScriptedUser user(c.script);
        const ModalOutcome outcome = s.form.ShowModal();
        Check().ExpectEqual(outcome, c.outcome, std::string(c.what) + ": outcome");
        Check().ExpectEqual(s.pressed, std::string(c.pressed), std::string(c.what) + ": pressed");
        Check().ExpectEqual(s.List().ListIndex(), SHORT(2), std::string(c.what) + ": list");
        Check().Expect(s.Option(u"optTwo").Value() && !s.Option(u"optOne").Value(),
                       std::string(c.what) + ": options");
        Check().ExpectEqual(s.listClicks, 1, std::string(c.what) + ": one list click");
        Check().ExpectEqual(s.optionClicks, 1, std::string(c.what) + ": one option click");
    }
}

void KeysMoveAsTheDialogManagerMovesThem() {
    Sample s;
    // Down on the closed list picks the next entry; Tab goes on to the
    // option group, Down moves within it and switches the option on.
    s.List().SetListIndex(0);
    s.Option(u"optOne").SetValue(true);
    s.listClicks = s.optionClicks = 0;
    const ScriptedUser user(
        "key Down\nkey Tab\nkey Down\nkey Shift+Tab\nkey Shift+Tab\nkey Alt+C\n");
    s.form.ShowModal();
    Check().ExpectEqual(s.List().ListIndex(), SHORT(1), "Down on the list");
    Check().Expect(s.Option(u"optTwo").Value(), "Down in the option group");
    Check().ExpectEqual(s.pressed, std::string("cmdCancel"), "Alt+C");
}

void WhatTheUserCouldNotDoFailsNamingTheLine() {
    struct Case {
        const char* what;
        const char* script;
        HRESULT status;
        const char* message;
    };
    const Case cases[] = {
        {"no such control", "click cmdNone\n", E_INVALIDARG,
         "line 1: the form has no control 'cmdNone'"},
        {"no such entry", "\nselect cboName Purple\n", E_INVALIDARG,
         "line 2: 'cboName' has no entry 'Purple'"},
        {"a list clicked", "click cboName\n", E_INVALIDARG, "'cboName' is not a button"},
        {"a hidden control", "click optOne\n", E_ACCESSDENIED, "'optOne': it is not shown"},
        {"a disabled control", "click cmdOK\n", E_ACCESSDENIED, "'cmdOK': it is disabled"},
        {"an action after the window closed", "key Escape\nclick cmdOK\n", E_ACCESSDENIED,
         "line 2: the form is no longer shown"},
        {"a script that leaves the form shown", "select cboName Red\n", E_UNEXPECTED,
         "ended while form 'frmSample' is still shown"},
        {"a key that is none", "key Hyper+Banana\n", E_INVALIDARG,
         "line 1: 'Hyper+Banana' is not a key"},
    };
    for (const Case& c : cases) {
        Sample s;
        s.form.Get<forms::Frame>(u"fraGroup").SetVisible(false);
        s.form.Get<CommandButton>(u"cmdOK").SetEnabled(false);
        const ScriptedUser user(c.script);
        std::optional<com::ComError> failure;
        try {
            s.form.ShowModal();
        } catch (const com::ComError& error) {
            failure = error;
        }
        Check().Expect(failure.has_value(), std::string(c.what) + ": fails");
        if (!failure)
            continue;
        Check().ExpectEqual(failure->status(), c.status, std::string(c.what) + ": status");
        Check().Expect(std::string(failure->what()).find(c.message) != std::string::npos,
                       std::string(c.what) + ": message '" + failure->what() + "'");
        Check().Expect(!s.form.Visible(), std::string(c.what) + ": the form is no longer shown");
    }
}

void AFailingResponseEndsTheDisplayWithItsFailure() {
    Sample s;
    s.form.Get<CommandButton>(u"cmdOK").Click.Connect(
        [] { throw com::ComError(CTL_E_INVALIDPROPERTYVALUE, u"the response failed"); });
    const ScriptedUser user("click cmdOK\n");
    std::optional<com::ComError> failure;
    try {
        s.form.ShowModal();
    } catch (const com::ComError& error) {
        failure = error;
    }
    Check().Expect(failure && failure->status() == CTL_E_INVALIDPROPERTYVALUE,
                   "the response's failure");
    Check().Expect(!s.form.Visible(), "the form is no longer shown");
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!stream.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::string(reinterpret_cast<char*>(header) + 1, 3) != "PNG" ||
        std::string(reinterpret_cast<char*>(header) + 12, 4) != "IHDR")
        return std::nullopt;
    const auto number = [&header](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | header[at + 3];
    };
    return std::pair{number(16), number(20)};
}

void AScreenshotIsAPngOfTheDialog() {
    const auto file = std::filesystem::temp_directory_path() / "orvforms_screenshot.png";
    std::filesystem::remove(file);
    Sample s;
    const ScriptedUser user("screenshot " + file.string() + "\nkey Enter\n");
    s.form.ShowModal();
    const auto size = PngSize(file);
    Check().Expect(size.has_value(), "a PNG file");
    // The window: its client area of 300 by 200 pixels and its frame.
    if (size)
        Check().Expect(size->first >= 300 && size->first < 400 && size->second >= 200 &&
                           size->second < 300,
                       "the size of the dialog's window: " + std::to_string(size->first) + " by " +
                           std::to_string(size->second));
    const ScriptedUser unwritable("screenshot Q:\\no\\such\\folder\\x.png\nkey Enter\n");
    Sample t;
    try {
        t.form.ShowModal();
        Check().Expect(false, "a screenshot that cannot be written fails");
    } catch (const com::ComError& error) {
        Check().ExpectEqual(error.status(), CTL_E_PATHFILEACCESSERROR, "unwritable screenshot");
    }
}

void WithoutADisplayTheShowFailsAtOnce() {
    Sample s;
    const auto start = std::chrono::steady_clock::now();
    try {
        s.form.ShowModal();
        Check().Expect(false, "the show fails");
    } catch (const com::ComError& error) {
        Check().Expect(std::string(error.what()).find("there is no display") != std::string::npos,
                       std::string("the reason: ") + error.what());
    }
    // Not a dialog that waits for a user who is not there: well under a
    // second alone, up to Wine's ten seconds of waiting for a desktop
    // process where the desktop of a display run is still going away.
    Check().Expect(std::chrono::steady_clock::now() - start < std::chrono::seconds(30), "at once");
    Check().Expect(!s.form.Visible(), "the form is not shown");
}

// The screen's pointer reaches the system with no form shown: the wait
// pointer while a dialog loads, before its window exists.
void TheScreensPointerShowsBeforeAnyForm() {
    auto& screen = forms::Global::OfThread().Screen();
    screen.SetPointer(forms::MousePointer::Hourglass);
    Check().Expect(GetCursor() == LoadCursorW(nullptr, IDC_WAIT), "the wait pointer");
    screen.SetPointer(forms::MousePointer::Default);
    Check().Expect(GetCursor() == LoadCursorW(nullptr, IDC_ARROW), "the default pointer");
}

// Real keys from outside the process (keys.sh types Down Tab Down Return):
// the dialog manager and the controls turn them into the model's operations.
void TypedKeysChoose() {
    Sample s;
    s.List().SetListIndex(0);
    s.Option(u"optOne").SetValue(true);
    s.listClicks = s.optionClicks = 0;
    s.form.ShowModal();
    Check().ExpectEqual(s.List().ListIndex(), SHORT(1), "Down on the list picks the next entry");
    Check().Expect(s.Option(u"optTwo").Value() && !s.Option(u"optOne").Value(),
                   "Tab to the option group, Down switches the next option on");
    Check().ExpectEqual(s.listClicks, 1, "one list click");
    Check().ExpectEqual(s.optionClicks, 1, "one option click");
    Check().ExpectEqual(s.pressed, std::string("cmdOK"), "Return presses the default button");
}

} // namespace
} // namespace orv::testing

// Arguments: --without-display; --typed-keys (under keys.sh); or --icon FILE
// (an .ico image) for every case of a display.
int main(int argc, char** argv) {
    using namespace orv::testing;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--without-display") {
        Check().Case("without a display the show fails at once", WithoutADisplayTheShowFailsAtOnce);
        return Check().Summary();
    }
    if (mode == "--typed-keys") {
        Check().Case("typed keys choose", TypedKeysChoose);
        return Check().Summary();
    }
    Check().Case("the screen's pointer shows before any form", TheScreensPointerShowsBeforeAnyForm);
    Check().Case("the dialog shows the model", TheDialogShowsTheModel);
    Check().Case("changes of the model reach the dialog while it shows",
                 ChangesOfTheModelReachTheDialogWhileItShows);
    Check().Case("the layout follows the twips", TheLayoutFollowsTheTwips);
    Check().Case("the owner is the host's active window", TheOwnerIsTheHostsActiveWindow);
    if (mode == "--icon" && argc > 2)
        Check().Case("the window icon comes from the form",
                     [&] { TheWindowIconComesFromTheForm(argv[2]); });
    Check().Case("the script acts as the user", TheScriptActsAsTheUser);
    Check().Case("keys move as the dialog manager moves them", KeysMoveAsTheDialogManagerMovesThem);
    Check().Case("what the user could not do fails naming the line",
                 WhatTheUserCouldNotDoFailsNamingTheLine);
    Check().Case("a failing response ends the display with its failure",
                 AFailingResponseEndsTheDisplayWithItsFailure);
    Check().Case("a screenshot is a PNG of the dialog", AScreenshotIsAPngOfTheDialog);
    return Check().Summary();
}
