#include "form_window.h"

#include "orvcom/com_error.h"
#include "qt_presenter.h"
#include "twips_scale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>

namespace orv::forms::qt {

namespace {
QString Text(const std::u16string& text) {
    return QString::fromStdU16String(text);
}
} // namespace

FormWindow::FormWindow(Form& form) : form_(form) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        throw com::ComError(E_FAIL,
                            u"Form '" + form.Name() +
                                u"' cannot be shown in a window: the display has no screen");
    const TwipsScale scale = TwipsScale::OfScreen(*screen);

    setObjectName(Text(form.Name()));
    ApplyBorder();
    const QSize client = scale.Size(form.ClientWidth(), form.ClientHeight());
    if (form.Border() == BorderStyle::Sizable || form.Border() == BorderStyle::SizableToolWindow)
        resize(client);
    else
        setFixedSize(client);

    setWindowTitle(Text(form.Caption()));
    setWindowIcon(WindowIcon(form.Icon()));
    connections_.Watch(form.CaptionChanged,
                       [this](const std::u16string& caption) { setWindowTitle(Text(caption)); });
    connections_.Watch(form.IconChanged, [this] { setWindowIcon(WindowIcon(form_.Icon())); });
    connections_.Watch(form.VisibleChanged, [this](bool visible) {
        if (!visible)
            EndDisplay();
    });
    MirrorControls(*this, connections_, scale);
}

FormWindow::~FormWindow() {
    // The widgets go after this body: none of their last signals may reach
    // the model through a window that is half gone.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void FormWindow::ApplyBorder() {
    constexpr Qt::WindowFlags Titled = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (form_.Border()) {
    case BorderStyle::None:
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        break;
    case BorderStyle::FixedSingle:
    case BorderStyle::FixedDialog:
        // Neither resizable nor with a minimise or maximise control.
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Titled);
        break;
    case BorderStyle::Sizable:
        setWindowFlags(Qt::Window | Titled | Qt::WindowMinMaxButtonsHint);
        break;
    case BorderStyle::FixedToolWindow:
    case BorderStyle::SizableToolWindow:
        setWindowFlags(Qt::Tool | Titled);
        break;
    }
}

void FormWindow::PlaceOnScreen() {
    QRect around;
    switch (form_.Start()) {
    case StartUpPosition::CentreOwner:
        // The owner is the host's active window; without one, the screen.
        if (const QWidget* owner = QApplication::activeWindow(); owner && owner != this) {
            around = owner->frameGeometry();
            break;
        }
        [[fallthrough]];
    case StartUpPosition::CentreScreen:
        around = screen()->availableGeometry();
        break;
    case StartUpPosition::Manual:
    case StartUpPosition::SystemDefault:
        return;
    }
    move(around.center() - QPoint(width() / 2, height() / 2));
}

void FormWindow::RunModal() {
    ended_ = !form_.Visible();
    setWindowModality(Qt::ApplicationModal);
    PlaceOnScreen();
    show();
    // A modal window takes the keyboard, also where no window manager
    // would hand it over.
    activateWindow();
    if (whenShown_)
        QTimer::singleShot(0, this, [this] { Forward(whenShown_); });
    if (!ended_)
        loop_.exec(QEventLoop::DialogExec);
    hide();
    if (failure_)
        std::rethrow_exception(failure_);
}

void FormWindow::Forward(const std::function<void()>& response) {
    if (!RunResponse(response, failure_))
        EndDisplay();
}

void FormWindow::EndDisplay() {
    ended_ = true;
    hide();
    loop_.quit();
}

void FormWindow::reject() {
    Forward([this] {
        if (CommandButton* cancel = form_.CancelButton(); cancel && cancel->AcceptsInput())
            cancel->Press();
    });
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    Forward([this] { form_.CloseByTitleBarControl(); });
}

} // namespace orv::forms::qt
