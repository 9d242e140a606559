// The scripted presenter acts as a user: its actions reach the model as a
// window's input would, and it can do only what a user of the window could.
#include "orvforms/scripted_presenter.h"
#include "runtime_error.h"
#include "sample_form.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orv::testing {
namespace {

class ScriptedPresenterTest : public ::testing::Test {
protected:
    forms::Form form{SampleForm()};
    std::vector<std::string> events;

    void SetUp() override {
        auto& list = form.Get<forms::ComboBox>(u"cboItems");
        form.SetLoadStep([&list] {
            for (const auto* text : {u"one", u"two", u"three"})
                list.AddItem(text);
        });
        list.Click.Connect([&] { events.push_back("list " + std::to_string(list.ListIndex())); });
        for (const auto* name : {u"cmdOK", u"cmdCancel"}) {
            auto& button = form.Get<forms::CommandButton>(name);
            button.Click.Connect([this, name] {
                events.push_back(name == std::u16string_view(u"cmdOK") ? "ok" : "cancel");
                form.Hide();
            });
        }
        form.Get<forms::OptionButton>(u"optLeft").Click.Connect([&] { events.push_back("left"); });
    }

    forms::ModalOutcome Run(forms::ScriptedPresenter::Script script) {
        auto presenter = std::make_shared<forms::ScriptedPresenter>(std::move(script));
        forms::ScopedPresenter installed(presenter);
        return form.ShowModal();
    }
};

TEST_F(ScriptedPresenterTest, TheUsersChoicesRaiseTheControlsNotifications) {
    Run([](forms::ScriptedUser& user) {
        user.Choose(u"cboItems", u"three");
        user.ChooseAt(u"cboItems", 0);
        user.SwitchOn(u"optLeft");
        user.Click(u"cmdOK");
    });
    EXPECT_EQ(events, (std::vector<std::string>{"list 2", "list 0", "left", "ok"}));
}

TEST_F(ScriptedPresenterTest, EnterAndEscapePressTheDefaultAndCancelButtons) {
    Run([](forms::ScriptedUser& user) { user.PressEnter(); });
    Run([](forms::ScriptedUser& user) { user.PressEscape(); });
    EXPECT_EQ(events, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(ScriptedPresenterTest, EscapeOnADisabledCancelButtonDoesNothing) {
    form.Get<forms::CommandButton>(u"cmdCancel").SetEnabled(false);
    Run([](forms::ScriptedUser& user) {
        user.PressEscape();
        user.PressEnter();
    });
    EXPECT_EQ(events, (std::vector<std::string>{"ok"}));
}

TEST_F(ScriptedPresenterTest, CloseWindowEndsTheShowAsAClose) {
    EXPECT_EQ(Run([](forms::ScriptedUser& user) { user.CloseWindow(); }),
              forms::ModalOutcome::ClosedByTitleBarControl);
    EXPECT_TRUE(events.empty());
}

TEST_F(ScriptedPresenterTest, TheUserCannotDoWhatTheWindowWouldNotLet) {
    struct Case {
        const char* what;
        std::function<void(forms::Form&)> prepare;
        forms::ScriptedPresenter::Script act;
        HRESULT status;
    };
    const Case cases[] = {
        {"a disabled list",
         [](forms::Form& f) { f.Get<forms::ComboBox>(u"cboItems").SetEnabled(false); },
         [](forms::ScriptedUser& u) { u.ChooseAt(u"cboItems", 1); }, E_ACCESSDENIED},
        {"a button in a hidden frame",
         [](forms::Form& f) { f.Get<forms::Frame>(u"fraGroup", 3).SetVisible(false); },
         [](forms::ScriptedUser& u) { u.SwitchOn(u"optLeft"); }, E_ACCESSDENIED},
        {"a button in a disabled frame",
         [](forms::Form& f) { f.Get<forms::Frame>(u"fraGroup", 3).SetEnabled(false); },
         [](forms::ScriptedUser& u) { u.SwitchOn(u"optLeft"); }, E_ACCESSDENIED},
        {"an entry that is not listed", [](forms::Form&) {},
         [](forms::ScriptedUser& u) { u.Choose(u"cboItems", u"four"); }, E_INVALIDARG},
        {"a position past the end", [](forms::Form&) {},
         [](forms::ScriptedUser& u) { u.ChooseAt(u"cboItems", 3); }, E_INVALIDARG},
        {"a control that does not exist", [](forms::Form&) {},
         [](forms::ScriptedUser& u) { u.Click(u"cmdHelp"); }, E_INVALIDARG},
        {"a list addressed as a button", [](forms::Form&) {},
         [](forms::ScriptedUser& u) { u.Click(u"cboItems"); }, E_INVALIDARG},
        {"acting after the form was hidden", [](forms::Form&) {},
         [](forms::ScriptedUser& u) {
             u.Click(u"cmdOK");
             u.ChooseAt(u"cboItems", 0);
         },
         E_ACCESSDENIED},
        {"pressing Enter after closing", [](forms::Form&) {},
         [](forms::ScriptedUser& u) {
             u.CloseWindow();
             u.PressEnter();
         },
         E_ACCESSDENIED},
    };
    for (const auto& c : cases) {
        forms::Form fresh(SampleForm());
        fresh.SetLoadStep([&fresh] { fresh.Get<forms::ComboBox>(u"cboItems").AddItem(u"one"); });
        fresh.Get<forms::CommandButton>(u"cmdOK").Click.Connect([&fresh] { fresh.Hide(); });
        c.prepare(fresh);
        forms::ScopedPresenter installed(std::make_shared<forms::ScriptedPresenter>(c.act));
        EXPECT_EQ(FailureOf([&] { fresh.ShowModal(); }), c.status) << c.what;
        EXPECT_FALSE(fresh.Visible()) << c.what;
    }
}

TEST_F(ScriptedPresenterTest, AScriptThatLeavesTheFormShownFailsTheShow) {
    EXPECT_EQ(
        FailureOf([&] { Run([](forms::ScriptedUser& user) { user.ChooseAt(u"cboItems", 1); }); }),
        E_UNEXPECTED);
    EXPECT_FALSE(form.Visible());
}

} // namespace
} // namespace orv::testing
