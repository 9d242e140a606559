#include "orvforms/script_player.h"

#include "orvcom/com_error.h"
#include "qt_presenter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <deque>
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

// The window's widgets as a user works them, with Qt's test functions:
// mouse clicks on the widgets, keys to the one with the focus.
class WindowPlayer final : public PlayerWindow {
public:
    WindowPlayer(FormWindow& window, bool activates) : window_(window), activates_(activates) {}

    Form& Model() const override { return window_.Model(); }
    bool Shown(const Control& control) const override {
        const QWidget* widget = WidgetOf(control);
        return widget && widget->isVisible();
    }
    bool Enabled(const Control& control) const override {
        const QWidget* widget = WidgetOf(control);
        return widget && widget->isEnabled();
    }
    bool OpenList(ComboBox& list) override {
        auto* box = static_cast<QComboBox*>(WidgetOf(list));
        QTest::mouseClick(box, Qt::LeftButton);
        return box->view()->isVisible();
    }
    void Pick(ComboBox& list, SHORT position) override {
        auto* box = static_cast<QComboBox*>(WidgetOf(list));
        QAbstractItemView* entries = box->view();
        entries->setCurrentIndex(box->model()->index(position, box->modelColumn()));
        QTest::keyClick(entries, Qt::Key_Return);
        // Once the entries close, the window system gives the window back
        // the keyboard; not every one does that by itself (offscreen, no
        // manager).
        if (activates_) {
            window_.activateWindow();
            static_cast<void>(QTest::qWaitForWindowActive(&window_, ActivationWait));
        }
    }
    void Click(Control& control) override {
        auto* button = static_cast<QAbstractButton*>(WidgetOf(control));
        QPoint at = button->rect().center();
        // An option button is clicked on its round mark, as people do.
        if (auto* option = qobject_cast<QRadioButton*>(button)) {
            QStyleOptionButton style;
            style.initFrom(option);
            at = option->style()
                     ->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option)
                     .center();
        }
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    void Key(const ScriptedKey& scripted) override {
        const QKeyCombination key = QtKey(scripted);
        QWidget* focused = window_.focusWidget();
        QTest::keyClick(focused ? focused : &window_, key.key(), key.keyboardModifiers());
    }
    void Close() override { window_.close(); }
    // The image format is the one the file name's extension names; a name
    // without one gets PNG.
    Shot Screenshot(const std::string& file) override {
        const QString path = QString::fromStdString(file);
        const QByteArray extension = QFileInfo(path).suffix().toLower().toLatin1();
        const QByteArray format = extension.isEmpty() ? QByteArray("png") : extension;
        if (!QImageWriter::supportedImageFormats().contains(format))
            return Shot::UnknownFormat;
        return window_.grab().save(path, format.constData()) ? Shot::Written : Shot::NotWritten;
    }
    bool Ended() const override { return window_.Ended(); }
    // An access key animates its button's click before it clicks.
    bool EndsAfterAll() override {
        return QTest::qWaitFor([this] { return window_.Ended(); }, EndWait);
    }
    // Each step once the events the last one left have been handled; one
    // after the other rather than one inside the other.
    void Later(std::function<void()> step) override {
        QCoreApplication::processEvents();
        steps_.push_back(std::move(step));
        if (stepping_)
            return;
        stepping_ = true;
        const auto done = qScopeGuard([this] { stepping_ = false; });
        while (!steps_.empty()) {
            auto next = std::move(steps_.front());
            steps_.pop_front();
            next();
        }
    }

private:
    QWidget* WidgetOf(const Control& control) const {
        return window_.findChild<QWidget*>(QString::fromStdU16String(control.DisplayName()));
    }

    FormWindow& window_;
    const bool activates_;
    std::deque<std::function<void()>> steps_;
    bool stepping_ = false;
};

} // namespace

void PlayWhenShown(FormWindow& window, ScriptedInput input) {
    auto script = std::make_shared<ScriptedInput>(std::move(input));
    window.WhenShown([&window, script] {
        if (!QTest::qWaitForWindowExposed(&window))
            throw com::ComError(E_FAIL, u"The window of form '" + window.Model().Name() +
                                            u"' never appeared on the display");
        // Access keys reach only the active window; a window manager that
        // keeps the focus elsewhere leaves the other actions working.
        const bool activates = QTest::qWaitForWindowActive(&window, ActivationWait);
        PlayScript(std::make_shared<WindowPlayer>(window, activates), std::move(*script));
    });
}

} // namespace orv::forms::qt
