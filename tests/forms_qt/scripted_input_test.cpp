// The window scripted from outside the process: ORVANE_SCRIPTED_INPUT names
// a file of user actions that the window presenter plays once the chooser
// shows. The host here has no QApplication: each call gets one of its own.
#include "chooser_host.h"
#include "support/environment.h"

#include <QCoreApplication>
#include <QImage>
#include <chrono>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace orv::testing {
namespace {

class ScriptedInput : public ChooserHost {
protected:
    // Writes the script and names it for the presenter.
    void Script(const std::string& text) {
        std::ofstream(script_) << text;
        environment_.Set("ORVANE_SCRIPTED_INPUT", script_.string());
    }
    std::filesystem::path InSandbox(const char* name) const { return sandbox_.folder() / name; }

    std::filesystem::path script_ = sandbox_.folder() / "input.txt";
    ScopedEnvironment environment_;
};

TEST_F(ScriptedInput, TheScriptActsAsTheUserAndEachCallHasAnApplicationOfItsOwn) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    auto format = CreateAudioFormat();
    const auto image = InSandbox("chooser.png");
    for (const char* rate : {"22,050Hz", "48,000Hz"}) {
        SCOPED_TRACE(rate);
        Script("# Ogg Vorbis in mono\n"
               "select cboAudioFormat Ogg Vorbis (OGG)\n"
               "    select cboOggSampleRate " +
               std::string(rate) +
               "\r\n"
               "click optOggMono\n"
               "\n"
               "select cboOggBitRate 64 kbps\n"
               "screenshot " +
               image.string() +
               "\n"
               "key Enter\n");
        const auto outcome = Show(*format, 0, FF_ALL);
        ASSERT_EQ(outcome.status, S_OK) << outcome.error;
        EXPECT_EQ(outcome.accepted, VARIANT_TRUE);
        const auto values = ReadCarriedValues(*format);
        EXPECT_EQ(values.formatType, ft_OGG);
        EXPECT_EQ(values.channels, 1);
        EXPECT_EQ(values.bitRate, 64);
        EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the call's application outlived it";
    }
    EXPECT_EQ(ReadCarriedValues(*format).sampleRate, 48000);
    const QImage shot(QString::fromStdString(image.string()));
    EXPECT_EQ(shot.size(), QSize(4965 / 15, 2775 / 15)) << "the client area at 96 dots per inch";
}

TEST_F(ScriptedInput, EscapeAndTheCloseControlCancel) {
    for (const char* leave : {"key Escape", "key Esc", "close", "key Alt+C"}) {
        SCOPED_TRACE(leave);
        auto format = CreateAudioFormat();
        const std::string before = SerialisationOf(*format);
        Script("select cboAudioFormat MPEG Layer 2 (MP2)\n" + std::string(leave) + "\n");
        const auto outcome = Show(*format, 0, FF_ALL);
        ASSERT_EQ(outcome.status, S_OK) << outcome.error;
        EXPECT_EQ(outcome.accepted, VARIANT_FALSE);
        EXPECT_EQ(SerialisationOf(*format), before);
    }
}

TEST_F(ScriptedInput, WhatAUserCouldNotDoFailsTheCallNamingTheLine) {
    struct Case {
        const char* what;
        std::string script;
        LONG flags;
        HRESULT status;
        const char* message;
    };
    const Case cases[] = {
        {"an unknown action", "select cboAudioFormat None\njump cmdOK\n", FF_ALL, E_INVALIDARG,
         "line 2: unknown action 'jump'"},
        {"a selection without its entry", "select cboAudioFormat\n", FF_ALL, E_INVALIDARG,
         "line 1: select needs an entry's text"},
        {"a click with more after it", "click cmdOK now\n", FF_ALL, E_INVALIDARG,
         "line 1: click takes nothing after the control name"},
        {"a key that is none", "key Hyper+Banana\n", FF_ALL, E_INVALIDARG,
         "line 1: 'Hyper+Banana' is not a key"},
        {"a control the form lacks", "click cmdApply\n", FF_ALL, E_INVALIDARG,
         "line 1: the form has no control 'cmdApply'"},
        {"a list clicked as a button", "click cboAudioFormat\n", FF_ALL, E_INVALIDARG,
         "line 1: 'cboAudioFormat' is not a button"},
        {"an entry the list lacks", "select cboAudioFormat Betamax\n", FF_ALL, E_INVALIDARG,
         "line 1: 'cboAudioFormat' has no entry 'Betamax'"},
        {"a control on a hidden panel",
         "select cboAudioFormat Ogg Vorbis (OGG)\nclick optMP3Mono\n", FF_ALL, E_ACCESSDENIED,
         "line 2: the user cannot reach 'optMP3Mono': it is not shown"},
        {"a locked option", "click optOggMono\n", FF_SAMPLERATESELECTION, E_ACCESSDENIED,
         "line 1: the user cannot reach 'optOggMono': it is disabled"},
        {"an action after the window closed", "key Escape\nclick cmdOK\n", FF_ALL, E_ACCESSDENIED,
         "line 2: the form is no longer shown"},
        {"a script that leaves the window open", "select cboAudioFormat None\n", FF_ALL,
         E_UNEXPECTED, "ended while form 'frmChooseAudioFormat' is still shown"},
        {"a screenshot that cannot be written", "screenshot /nonexistent/folder/x.png\n", FF_ALL,
         CTL_E_PATHFILEACCESSERROR, "line 1: the screenshot cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto format = CreateAudioFormat();
        ASSERT_EQ(format->put_FormatType(ft_OGG), S_OK);
        const std::string before = SerialisationOf(*format);
        Script(c.script);
        const auto outcome = Show(*format, FT_ALL, c.flags);
        EXPECT_EQ(outcome.status, c.status) << outcome.error;
        EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
        EXPECT_NE(outcome.error.find(script_.string()), std::string::npos) << outcome.error;
        EXPECT_EQ(SerialisationOf(*format), before);
        EXPECT_EQ(QCoreApplication::instance(), nullptr);
    }
}

TEST_F(ScriptedInput, AScriptThatCannotBeReadFailsBeforeAnyWindow) {
    environment_.Set("ORVANE_SCRIPTED_INPUT", InSandbox("missing.txt").string());
    auto format = CreateAudioFormat();
    const auto outcome = Show(*format, 0, FF_ALL);
    EXPECT_EQ(outcome.status, CTL_E_FILENOTFOUND);
    EXPECT_NE(outcome.error.find("missing.txt', which cannot be read"), std::string::npos)
        << outcome.error;
}

// Nothing but a regular file of a sensible size is read, and nothing is
// waited on: each of these fails at once.
TEST_F(ScriptedInput, AScriptThatIsNoFileOfActionsFailsAtOnce) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"a FIFO", [](const auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "which is not a regular file"},
        {"a link to /dev/zero",
         [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "which is not a regular file"},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); },
         "which is a folder"},
        {"a file of 1 GB",
         [](const auto& p) {
             std::ofstream(p) << "close\n";
             std::filesystem::resize_file(p, std::uintmax_t{1} << 30);
         },
         "which is larger than 1 MB"},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = InSandbox(("unfit" + std::to_string(round++)).c_str());
        c.make(path);
        environment_.Set("ORVANE_SCRIPTED_INPUT", path.string());
        auto format = CreateAudioFormat();
        const auto started = std::chrono::steady_clock::now();
        const auto outcome = Show(*format, 0, FF_ALL);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        EXPECT_EQ(outcome.status, CTL_E_PATHFILEACCESSERROR);
        EXPECT_NE(outcome.error.find(path.string() + "', " + c.message), std::string::npos)
            << outcome.error;
    }
}

} // namespace
} // namespace orv::testing
