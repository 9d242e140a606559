// A form in the window presenter's window: the window shows what the model
// holds and every change of it, and what the user does reaches the model
// as the model's own operation, once, with nothing fed back.
#include "orvcom/com_error.h"
#include "orvforms/form.h"
#include "orvforms/global.h"
#include "support/window_sample_form.h"
#include "window_host.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace orv::testing {
namespace {

using forms::ComboBox;
using forms::CommandButton;
using forms::Form;
using forms::Label;
using forms::OptionButton;

// The sample form with buttons that hide it, as a dialog's code would, and
// a count of the notifications its controls raise.
class WindowMirror : public ::testing::Test {
protected:
    WindowMirror() : form(forms::ParseDialogDescription(WindowSampleForm)) {
        for (const char16_t* name : {u"cmdOK", u"cmdCancel"}) {
            form.Get<CommandButton>(name).Click.Connect([this, name] {
                pressed = name;
                form.Hide();
            });
        }
        List().Click.Connect([this] { ++listClicks; });
        Option(u"optOne").Click.Connect([this] { ++optionClicks; });
        Option(u"optTwo").Click.Connect([this] { ++optionClicks; });
    }

    ComboBox& List() { return form.Get<ComboBox>(u"cboName"); }
    OptionButton& Option(const char16_t* name) { return form.Get<OptionButton>(name); }

    // Shows the form modally; act runs once its window is on the screen.
    forms::ModalOutcome Show(std::function<void(QtUser&)> act) {
        host.WhenShown(std::move(act));
        const auto outcome = form.ShowModal();
        EXPECT_TRUE(host.Acted()) << "no window showed";
        return outcome;
    }

    WindowHost host;
    Form form;
    std::u16string pressed;
    int listClicks = 0;
    int optionClicks = 0;
};

TEST_F(WindowMirror, TheWindowShowsTheFormAsTheModelDescribesIt) {
    List().AddItem(u"Ada");
    List().AddItem(u"Grace");
    List().SetListIndex(1);
    Option(u"optTwo").SetValue(true);
    form.Get<forms::Frame>(u"fraGroup").SetEnabled(false);
    Show([](QtUser& user) {
        QDialog& window = user.Window();
        ASSERT_EQ(window.screen()->logicalDotsPerInchX(), 96);
        EXPECT_EQ(window.windowTitle(), "Sample");
        EXPECT_EQ(window.size(), QSize(300, 200));
        EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "a fixed border is not resizable";
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(window.isModal());
        const QSize border = window.frameGeometry().size() - window.size();
        EXPECT_LE((window.geometry().center() - window.screen()->availableGeometry().center())
                      .manhattanLength(),
                  border.width() + border.height() + 2)
            << "centred, give or take the window's frame";

        EXPECT_EQ(user.Find<QLabel>("lblName").geometry(), QRect(10, 10, 80, 20));
        EXPECT_EQ(user.Find<QComboBox>("cboName").geometry(), QRect(100, 10, 180, 21));
        EXPECT_EQ(user.Find<QRadioButton>("optOne").geometry(), QRect(10, 20, 100, 20))
            << "inside a frame, places count from the frame";
        EXPECT_EQ(user.Find<QLabel>("lblName").buddy(), &user.Find<QComboBox>("cboName"));

        const auto& names = user.Find<QComboBox>("cboName");
        ASSERT_EQ(names.count(), 2);
        EXPECT_EQ(names.itemText(0), "Ada");
        EXPECT_EQ(names.currentIndex(), 1);
        EXPECT_FALSE(user.Find<QRadioButton>("optOne").isChecked());
        EXPECT_TRUE(user.Find<QRadioButton>("optTwo").isChecked());
        EXPECT_EQ(user.Find<QGroupBox>("fraGroup").title(), "Group");
        EXPECT_FALSE(user.Find<QRadioButton>("optOne").isEnabled()) << "its frame is disabled";

        const auto& pages = user.Find<QTabWidget>("tbsPages");
        ASSERT_EQ(pages.count(), 2);
        EXPECT_EQ(pages.tabText(1), "Second");
        EXPECT_TRUE(user.Find<QPushButton>("cmdOK").isDefault());
        EXPECT_EQ(user.Find<QPushButton>("cmdOK").text(), "&OK");
        user.Click("cmdCancel");
    });
}

TEST_F(WindowMirror, EveryChangeOfTheModelReachesTheShownWindow) {
    struct Case {
        const char* what;
        std::function<void(Form&)> change;
        std::function<void(QtUser&, Form&)> check;
    };
    const Case cases[] = {
        {"a label's caption", [](Form& f) { f.Get<Label>(u"lblName").SetCaption(u"Surname"); },
         [](QtUser& u, Form&) {
             EXPECT_EQ(u.Find<QLabel>("lblName").text(), "Surname");
         }},
        {"the form's caption", [](Form& f) { f.SetCaption(u"Renamed"); },
         [](QtUser& u, Form&) {
             EXPECT_EQ(u.Window().windowTitle(), "Renamed");
         }},
        {"entries added to an empty list stay unselected",
         [](Form& f) {
             f.Get<ComboBox>(u"cboName").AddItem(u"Ada");
             f.Get<ComboBox>(u"cboName").AddItem(u"Grace");
         },
         [](QtUser& u, Form& f) {
             EXPECT_EQ(u.Find<QComboBox>("cboName").count(), 2);
             EXPECT_EQ(u.Find<QComboBox>("cboName").currentIndex(), -1);
             EXPECT_EQ(f.Get<ComboBox>(u"cboName").ListIndex(), -1) << "fed back into the model";
         }},
        {"a selection made by code",
         [](Form& f) {
             f.Get<ComboBox>(u"cboName").AddItem(u"Ada");
             f.Get<ComboBox>(u"cboName").AddItem(u"Grace");
             f.Get<ComboBox>(u"cboName").SetListIndex(1);
         },
         [](QtUser& u, Form&) {
             EXPECT_EQ(u.Find<QComboBox>("cboName").currentText(), "Grace");
         }},
        {"an entry removed before the selected one",
         [](Form& f) {
             auto& list = f.Get<ComboBox>(u"cboName");
             for (const char16_t* entry : {u"Ada", u"Grace", u"Edsger"})
                 list.AddItem(entry);
             list.SetListIndex(2);
             list.RemoveItem(0);
         },
         [](QtUser& u, Form&) {
             EXPECT_EQ(u.Find<QComboBox>("cboName").count(), 2);
             EXPECT_EQ(u.Find<QComboBox>("cboName").currentText(), "Edsger");
         }},
        {"a list cleared",
         [](Form& f) {
             f.Get<ComboBox>(u"cboName").AddItem(u"Ada");
             f.Get<ComboBox>(u"cboName").SetListIndex(0);
             f.Get<ComboBox>(u"cboName").Clear();
         },
         [](QtUser& u, Form&) {
             EXPECT_EQ(u.Find<QComboBox>("cboName").count(), 0);
             EXPECT_EQ(u.Find<QComboBox>("cboName").currentText(), "");
         }},
        {"a list's colour", [](Form& f) { f.Get<ComboBox>(u"cboName").SetBackColor(0x00336699); },
         [](QtUser& u, Form&) {
             EXPECT_EQ(u.Find<QComboBox>("cboName").palette().color(QPalette::Base),
                       QColor(0x99, 0x66, 0x33));
         }},
        {"a list in the button face colour",
         [](Form& f) { f.Get<ComboBox>(u"cboName").SetBackColor(forms::ButtonFace); },
         [](QtUser& u, Form&) {
             EXPECT_EQ(u.Find<QComboBox>("cboName").palette().color(QPalette::Base),
                       QApplication::palette().color(QPalette::Button));
         }},
        {"an option switched on by code",
         [](Form& f) {
             f.Get<OptionButton>(u"optOne").SetValue(true);
             f.Get<OptionButton>(u"optTwo").SetValue(true);
         },
         [](QtUser& u, Form&) {
             EXPECT_FALSE(u.Find<QRadioButton>("optOne").isChecked());
             EXPECT_TRUE(u.Find<QRadioButton>("optTwo").isChecked());
         }},
        {"an option switched off, leaving the group all off",
         [](Form& f) {
             f.Get<OptionButton>(u"optOne").SetValue(true);
             f.Get<OptionButton>(u"optOne").SetValue(false);
         },
         [](QtUser& u, Form&) {
             EXPECT_FALSE(u.Find<QRadioButton>("optOne").isChecked());
             EXPECT_FALSE(u.Find<QRadioButton>("optTwo").isChecked());
         }},
        {"a frame hidden with what it holds",
         [](Form& f) { f.Get<forms::Frame>(u"fraGroup").SetVisible(false); },
         [](QtUser& u, Form&) {
             EXPECT_FALSE(u.Find<QGroupBox>("fraGroup").isVisible());
             EXPECT_FALSE(u.Find<QRadioButton>("optOne").isVisible());
         }},
        {"a control disabled", [](Form& f) { f.Get<ComboBox>(u"cboName").SetEnabled(false); },
         [](QtUser& u, Form&) {
             EXPECT_FALSE(u.Find<QComboBox>("cboName").isEnabled());
         }},
        {"a control moved",
         [](Form& f) {
             f.Get<CommandButton>(u"cmdOK").SetPlace({300, 450, 1500, 600});
         },
         [](QtUser& u, Form&) {
             EXPECT_EQ(u.Find<QPushButton>("cmdOK").geometry(), QRect(20, 30, 100, 40));
         }},
        {"a tab's caption",
         [](Form& f) { f.Get<forms::TabControl>(u"tbsPages").SetTabCaption(1, u"Later"); },
         [](QtUser& u, Form&) {
             EXPECT_EQ(u.Find<QTabWidget>("tbsPages").tabText(1), "Later");
         }},
        {"the tabs replaced",
         [](Form& f) { f.Get<forms::TabControl>(u"tbsPages").SetTabs({u"Only"}); },
         [](QtUser& u, Form&) {
             ASSERT_EQ(u.Find<QTabWidget>("tbsPages").count(), 1);
             EXPECT_EQ(u.Find<QTabWidget>("tbsPages").tabText(0), "Only");
         }},
        {"the current tab", [](Form& f) { f.Get<forms::TabControl>(u"tbsPages").SetTab(1); },
         [](QtUser& u, Form&) {
             EXPECT_EQ(u.Find<QTabWidget>("tbsPages").currentIndex(), 1);
         }},
        {"the default button",
         [](Form& f) {
             f.Get<CommandButton>(u"cmdOK").SetDefault(false);
             f.Get<CommandButton>(u"cmdCancel").SetDefault(true);
         },
         [](QtUser& u, Form&) {
             EXPECT_FALSE(u.Find<QPushButton>("cmdOK").isDefault());
             EXPECT_TRUE(u.Find<QPushButton>("cmdCancel").isDefault());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form shown(forms::ParseDialogDescription(WindowSampleForm));
        auto& cancel = shown.Get<CommandButton>(u"cmdCancel");
        cancel.Click.Connect([&shown] { shown.Hide(); });
        host.WhenShown([&](QtUser& user) {
            c.change(shown);
            c.check(user, shown);
            user.Close();
        });
        shown.ShowModal();
        EXPECT_TRUE(host.Acted());
    }
}

TEST_F(WindowMirror, PickingAnEntryRaisesClickEveryTimeAndOnlyThen) {
    List().AddItem(u"Ada");
    List().AddItem(u"Grace");
    Show([this](QtUser& user) {
        EXPECT_EQ(listClicks, 0) << "showing the list is no pick";
        user.Choose("cboName", "Grace");
        EXPECT_EQ(List().ListIndex(), 1);
        EXPECT_EQ(listClicks, 1);
        user.Choose("cboName", "Grace");
        EXPECT_EQ(listClicks, 2) << "picking the selected entry again is a pick too";
        user.Press(Qt::Key_Escape);
    });
    EXPECT_EQ(List().ListIndex(), 1);
}

TEST_F(WindowMirror, ClickingAnOptionButtonSwitchesItOnThroughTheModel) {
    Option(u"optOne").SetValue(true);
    optionClicks = 0;
    Show([this](QtUser& user) {
        user.Click("optTwo");
        EXPECT_TRUE(Option(u"optTwo").Value());
        EXPECT_FALSE(Option(u"optOne").Value());
        EXPECT_FALSE(user.Find<QRadioButton>("optOne").isChecked());
        EXPECT_EQ(optionClicks, 1);
        user.Click("optTwo");
        EXPECT_TRUE(user.Find<QRadioButton>("optTwo").isChecked())
            << "clicking an option that is on leaves it on";
        EXPECT_TRUE(Option(u"optTwo").Value());
        EXPECT_EQ(optionClicks, 2);
        user.Press(Qt::Key_Escape);
    });
}

TEST_F(WindowMirror, ClickingATabMakesItTheModelsCurrentTab) {
    Show([this](QtUser& user) {
        auto& pages = user.Find<QTabWidget>("tbsPages");
        QTabBar* bar = pages.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_EQ(form.Get<forms::TabControl>(u"tbsPages").Tab(), 1);
        user.Press(Qt::Key_Escape);
    });
}

TEST_F(WindowMirror, KeysAndTheCloseControlEndTheDisplayAsTheModelSays) {
    struct Case {
        const char* what;
        std::function<void(QtUser&)> act;
        forms::ModalOutcome outcome;
        std::u16string pressed;
    };
    const Case cases[] = {
        {"Enter", [](QtUser& u) { u.Press(Qt::Key_Return); }, forms::ModalOutcome::Hidden,
         u"cmdOK"},
        {"Enter on the keypad", [](QtUser& u) { u.Press(Qt::Key_Enter); },
         forms::ModalOutcome::Hidden, u"cmdOK"},
        {"Escape", [](QtUser& u) { u.Press(Qt::Key_Escape); }, forms::ModalOutcome::Hidden,
         u"cmdCancel"},
        {"a click on OK", [](QtUser& u) { u.Click("cmdOK"); }, forms::ModalOutcome::Hidden,
         u"cmdOK"},
        {"the close control", [](QtUser& u) { u.Close(); },
         forms::ModalOutcome::ClosedByTitleBarControl, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pressed.clear();
        EXPECT_EQ(Show(c.act), c.outcome);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_FALSE(form.Visible());
    }
}

TEST_F(WindowMirror, EscapeDoesNothingWhileTheCancelButtonIsDisabled) {
    form.Get<CommandButton>(u"cmdCancel").SetEnabled(false);
    Show([this](QtUser& user) {
        user.Press(Qt::Key_Escape);
        EXPECT_TRUE(form.Visible());
        EXPECT_TRUE(user.Window().isVisible());
        user.Press(Qt::Key_Return);
    });
    EXPECT_EQ(pressed, u"cmdOK");
}

TEST_F(WindowMirror, AFailingHandlerEndsTheDisplayWithItsError) {
    form.Get<CommandButton>(u"cmdOK").Click.Connect(
        [] { com::ThrowRuntimeError(com::RuntimeError::Overflow); });
    host.WhenShown([](QtUser& user) { user.Click("cmdOK"); });
    try {
        form.ShowModal();
        ADD_FAILURE() << "the show succeeded";
    } catch (const com::ComError& error) {
        EXPECT_EQ(error.status(), CTL_E_OVERFLOW);
    }
    EXPECT_FALSE(form.Visible());
}

TEST_F(WindowMirror, TheWaitPointerIsTheOverrideCursorWhileItIsSet) {
    auto& screen = forms::Global::OfThread().Screen();
    Show([&screen](QtUser& user) {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        screen.SetPointer(forms::MousePointer::Hourglass);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        screen.SetPointer(forms::MousePointer::Default);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        screen.SetPointer(forms::MousePointer::Hourglass);
        user.Press(Qt::Key_Escape);
    });
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the window's end takes its cursor along";
    screen.SetPointer(forms::MousePointer::Default);
}

TEST_F(WindowMirror, TheHostKeepsItsApplicationAndTheWindowGoes) {
    QCoreApplication* before = QCoreApplication::instance();
    Show([](QtUser& user) { user.Press(Qt::Key_Escape); });
    EXPECT_EQ(QCoreApplication::instance(), before);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
}

} // namespace
} // namespace orv::testing
