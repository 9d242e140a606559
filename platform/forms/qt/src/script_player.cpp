#include "script_player.h"

#include "orvcom/com_error.h"
#include "orvcom/text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>

namespace orv::forms::qt {

namespace {

// The script's key as Qt names it.
QKeyCombination QtKey(const ScriptedKey& key) {
    using Code = ScriptedKey::Code;
    Qt::Key code = Qt::Key_unknown;
    switch (key.code) {
    case Code::Character:
        code = static_cast<Qt::Key>(key.character);
        break;
    case Code::Return:
        code = Qt::Key_Return;
        break;
    case Code::Enter:
        code = Qt::Key_Enter;
        break;
    case Code::Escape:
        code = Qt::Key_Escape;
        break;
    case Code::Tab:
        code = Qt::Key_Tab;
        break;
    case Code::Backtab:
        code = Qt::Key_Backtab;
        break;
    case Code::Space:
        code = Qt::Key_Space;
        break;
    case Code::Backspace:
        code = Qt::Key_Backspace;
        break;
    case Code::Delete:
        code = Qt::Key_Delete;
        break;
    case Code::Insert:
        code = Qt::Key_Insert;
        break;
    case Code::Home:
        code = Qt::Key_Home;
        break;
    case Code::End:
        code = Qt::Key_End;
        break;
    case Code::PageUp:
        code = Qt::Key_PageUp;
        break;
    case Code::PageDown:
        code = Qt::Key_PageDown;
        break;
    case Code::Up:
        code = Qt::Key_Up;
        break;
    case Code::Down:
        code = Qt::Key_Down;
        break;
    case Code::Left:
        code = Qt::Key_Left;
        break;
    case Code::Right:
        code = Qt::Key_Right;
        break;
    case Code::Function:
        code = static_cast<Qt::Key>(Qt::Key_F1 + key.function - 1);
        break;
    }
    Qt::KeyboardModifiers modifiers;
    if (key.ctrl)
        modifiers |= Qt::ControlModifier;
    if (key.alt)
        modifiers |= Qt::AltModifier;
    if (key.shift)
        modifiers |= Qt::ShiftModifier;
    return QKeyCombination(modifiers, code);
}

constexpr int ActivationWait = 1000; // milliseconds
constexpr int EndWait = 1000;        // milliseconds

class Player {
public:
    Player(FormWindow& window, const ScriptedInput& input) : window_(window), input_(input) {}

    void Play();

private:
    void Perform(const ScriptedAction& action);
    void Select(const ScriptedAction& action);
    void Click(const ScriptedAction& action);
    void Key(const ScriptedAction& action);
    void Screenshot(const ScriptedAction& action);
    template <class Widget> Widget& Reach(const ScriptedAction& action, const char* kind) const;
    [[noreturn]] void Fail(const ScriptedAction& action, HRESULT status,
                           const std::string& why) const;

    FormWindow& window_;
    const ScriptedInput& input_;
    bool activates_ = false;
};

void Player::Play() {
    if (!QTest::qWaitForWindowExposed(&window_))
        throw com::ComError(E_FAIL, u"The window of form '" + window_.Model().Name() +
                                        u"' never appeared on the display");
    // Access keys reach only the active window; a window manager that keeps
    // the focus elsewhere leaves the other actions working.
    activates_ = QTest::qWaitForWindowActive(&window_, ActivationWait);
    for (const auto& action : input_.actions) {
        if (window_.Ended())
            Fail(action, E_ACCESSDENIED, "the form is no longer shown");
        Perform(action);
        QCoreApplication::processEvents();
    }
    // The last action may end the display a moment later: an access key
    // animates its button's click before it clicks.
    if (!QTest::qWaitFor([this] { return window_.Ended(); }, EndWait))
        ThrowScriptError(input_.file, 0, E_UNEXPECTED,
                         u"ended while form '" + window_.Model().Name() + u"' is still shown");
}

void Player::Perform(const ScriptedAction& action) {
    switch (action.kind) {
    case ScriptedAction::Kind::Select:
        return Select(action);
    case ScriptedAction::Kind::Click:
        return Click(action);
    case ScriptedAction::Kind::Key:
        return Key(action);
    case ScriptedAction::Kind::Close:
        window_.close();
        return;
    case ScriptedAction::Kind::Screenshot:
        return Screenshot(action);
    }
}

// A user opens the list, moves to the entry and takes it.
void Player::Select(const ScriptedAction& action) {
    auto& list = Reach<QComboBox>(action, "list");
    const int position = list.findText(QString::fromStdString(action.argument),
                                       Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (position < 0)
        Fail(action, E_INVALIDARG,
             "'" + action.control + "' has no entry '" + action.argument + "'");
    QTest::mouseClick(&list, Qt::LeftButton);
    QAbstractItemView* entries = list.view();
    if (!entries->isVisible())
        Fail(action, E_FAIL, "the entries of '" + action.control + "' did not open");
    entries->setCurrentIndex(list.model()->index(position, list.modelColumn()));
    QTest::keyClick(entries, Qt::Key_Return);
    // Once the entries close, the window system gives the window back the
    // keyboard; not every one does that by itself (offscreen, no manager).
    if (activates_) {
        window_.activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(&window_, ActivationWait));
    }
}

void Player::Click(const ScriptedAction& action) {
    auto& button = Reach<QAbstractButton>(action, "button");
    QPoint at = button.rect().center();
    // An option button is clicked on its round mark, as people do.
    if (auto* option = qobject_cast<QRadioButton*>(&button)) {
        QStyleOptionButton style;
        style.initFrom(option);
        at = option->style()
                 ->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option)
                 .center();
    }
    QTest::mouseClick(&button, Qt::LeftButton, {}, at);
}

void Player::Key(const ScriptedAction& action) {
    const QKeyCombination key = QtKey(action.key);
    QWidget* focused = window_.focusWidget();
    QTest::keyClick(focused ? focused : &window_, key.key(), key.keyboardModifiers());
}

// The image format is the one the file name's extension names; a name
// without one gets PNG.
void Player::Screenshot(const ScriptedAction& action) {
    const QString path = QString::fromStdString(action.argument);
    const QByteArray extension = QFileInfo(path).suffix().toLower().toLatin1();
    const QByteArray format = extension.isEmpty() ? QByteArray("png") : extension;
    if (!QImageWriter::supportedImageFormats().contains(format))
        Fail(action, E_INVALIDARG,
             "a screenshot cannot be written as '." + extension.toStdString() +
                 "'; name the file .png, .jpg or .bmp");
    if (!window_.grab().save(path, format.constData()))
        Fail(action, CTL_E_PATHFILEACCESSERROR,
             "the screenshot cannot be written to '" + action.argument + "'");
}

template <class Widget>
Widget& Player::Reach(const ScriptedAction& action, const char* kind) const {
    auto* widget = window_.findChild<QWidget*>(QString::fromStdString(action.control));
    if (!widget)
        Fail(action, E_INVALIDARG, "the form has no control '" + action.control + "'");
    auto* typed = qobject_cast<Widget*>(widget);
    if (!typed)
        Fail(action, E_INVALIDARG, "'" + action.control + "' is not a " + kind);
    if (!widget->isVisible())
        Fail(action, E_ACCESSDENIED,
             "the user cannot reach '" + action.control + "': it is not shown");
    if (!widget->isEnabled())
        Fail(action, E_ACCESSDENIED,
             "the user cannot reach '" + action.control + "': it is disabled");
    return *typed;
}

void Player::Fail(const ScriptedAction& action, HRESULT status, const std::string& why) const {
    ThrowScriptError(input_.file, action.line, status, com::Utf8ToUtf16(why));
}

} // namespace

void PlayWhenShown(FormWindow& window, ScriptedInput input) {
    auto script = std::make_shared<const ScriptedInput>(std::move(input));
    window.WhenShown([&window, script] { Player(window, *script).Play(); });
}

} // namespace orv::forms::qt
