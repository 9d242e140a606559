// Scripted input in the Win32 presenter's dialog under Wine: what the
// script does reaches the model as the user's own operations, keys move as
// the dialog manager moves them, what the user could not do fails naming
// the line, and a screenshot is the dialog's window. Run it under an X
// server.
#include "sample_dialog.h"
#include "window_user.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

namespace orv::testing {
namespace {

using forms::CommandButton;
using forms::ModalOutcome;
using ::testing::HasSubstr;

// What the scripted user does reaches the model once, as the model's own operations.
TEST(Win32ScriptedUser, TheScriptActsAsTheUser) {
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
        SCOPED_TRACE(c.what);
        SampleDialog s;
        const ScriptedUser user(c.script);
        EXPECT_EQ(s.form.ShowModal(), c.outcome);
        EXPECT_EQ(s.pressed, c.pressed);
        EXPECT_EQ(s.List().ListIndex(), 2) << "list";
        EXPECT_TRUE(s.Option(u"optTwo").Value()) << "the option clicked";
        EXPECT_FALSE(s.Option(u"optOne").Value()) << "the other option";
        EXPECT_EQ(s.listClicks, 1) << "one list click";
        EXPECT_EQ(s.optionClicks, 1) << "one option click";
    }
}

TEST(Win32ScriptedUser, KeysMoveAsTheDialogManagerMovesThem) {
    SampleDialog s;
    // Down on the closed list picks the next entry; Tab goes on to the
    // option group, Down moves within it and switches the option on.
    s.StartAtTheFirstEntryAndOption();
    const ScriptedUser user(
        "key Down\nkey Tab\nkey Down\nkey Shift+Tab\nkey Shift+Tab\nkey Alt+C\n");
    s.form.ShowModal();
    EXPECT_EQ(s.List().ListIndex(), 1) << "Down on the list";
    EXPECT_TRUE(s.Option(u"optTwo").Value()) << "Down in the option group";
    EXPECT_EQ(s.pressed, "cmdCancel") << "Alt+C";
}

TEST(Win32ScriptedUser, WhatTheUserCouldNotDoFailsNamingTheLine) {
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
        SCOPED_TRACE(c.what);
        SampleDialog s;
        s.form.Get<forms::Frame>(u"fraGroup").SetVisible(false);
        s.form.Get<CommandButton>(u"cmdOK").SetEnabled(false);
        const ScriptedUser user(c.script);
        const auto failure = FailureOfShow(s.form);
        EXPECT_TRUE(failure.has_value()) << "fails";
        if (!failure)
            continue;
        EXPECT_EQ(failure->status(), c.status);
        EXPECT_THAT(failure->what(), HasSubstr(c.message));
        EXPECT_FALSE(s.form.Visible()) << "the form is no longer shown";
    }
}

TEST(Win32ScriptedUser, AFailingResponseEndsTheDisplayWithItsFailure) {
    SampleDialog s;
    s.form.Get<CommandButton>(u"cmdOK").Click.Connect(
        [] { throw com::ComError(CTL_E_INVALIDPROPERTYVALUE, u"the response failed"); });
    const ScriptedUser user("click cmdOK\n");
    const auto failure = FailureOfShow(s.form);
    EXPECT_TRUE(failure && failure->status() == CTL_E_INVALIDPROPERTYVALUE)
        << "the response's failure";
    EXPECT_FALSE(s.form.Visible()) << "the form is no longer shown";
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

TEST(Win32ScriptedUser, AScreenshotIsAPngOfTheDialog) {
    const TempFolder folder;
    const auto file = folder.path() / "screenshot.png";
    SampleDialog s;
    const ScriptedUser user("screenshot " + file.string() + "\nkey Enter\n");
    s.form.ShowModal();
    const auto size = PngSize(file);
    ASSERT_TRUE(size.has_value()) << "a PNG file";
    // The window: its client area of 300 by 200 pixels and its frame.
    const auto [width, height] = *size;
    EXPECT_GE(width, 300u) << "the width of the dialog's window";
    EXPECT_LT(width, 400u) << "the width of the dialog's window";
    EXPECT_GE(height, 200u) << "the height of the dialog's window";
    EXPECT_LT(height, 300u) << "the height of the dialog's window";
}

TEST(Win32ScriptedUser, AScreenshotThatCannotBeWrittenFails) {
    SampleDialog s;
    const ScriptedUser user("screenshot Q:\\no\\such\\folder\\x.png\nkey Enter\n");
    const auto failure = FailureOfShow(s.form);
    ASSERT_TRUE(failure.has_value()) << "a screenshot that cannot be written fails";
    EXPECT_EQ(failure->status(), CTL_E_PATHFILEACCESSERROR);
}

} // namespace
} // namespace orv::testing
