#include "form_window.h"
#include "orvcom/com_error.h"
#include "qt_presenter.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace orv::forms::qt {

namespace {

QString Text(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// What a caption shows where no control takes its access key: "&&" is an
// ampersand, a lone "&" nothing.
QString WithoutAccessKeys(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == u'&')
            continue;
        shown += caption[i];
    }
    return shown;
}

// A label's access key moves the focus to the control after it.
void ShowLabelCaption(QLabel& label, const std::u16string& caption) {
    label.setText(label.buddy() ? Text(caption) : WithoutAccessKeys(Text(caption)));
}

// A list keeps the style's own look in the default colour.
void ShowBackColour(QComboBox& box, OLE_COLOR colour) {
    QPalette palette;
    if (colour != WindowBackground) {
        if (const auto shown = ColourOf(colour, QApplication::palette())) {
            palette.setColor(QPalette::Base, *shown);
            palette.setColor(QPalette::Button, *shown);
        }
    }
    box.setPalette(palette);
}

// The option buttons of one container: one stop of the Tab key, the arrow
// keys moving within it as in any dialog. Tab stops at the button that is
// on, or at the first when none is; an arrow key moves the focus to the next
// or the previous button that takes input, round the group's end, and
// switches it on.
class OptionGroup final : public QObject {
public:
    explicit OptionGroup(QObject& owner) : QObject(&owner) {}

    void Add(OptionButton& option, QRadioButton& view, ModelConnections& connections) {
        members_.push_back({&option, &view});
        view.installEventFilter(this);
        connections.Watch(option.ValueChanged, [this](bool) { PlaceTabStop(); });
        PlaceTabStop();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
        if (!forward && key != Qt::Key_Up && key != Qt::Key_Left)
            return false;
        const auto from = std::find_if(members_.begin(), members_.end(),
                                       [watched](const Member& m) { return m.view == watched; });
        const auto count = static_cast<std::ptrdiff_t>(members_.size());
        for (std::ptrdiff_t step = 1; step < count; ++step) {
            const std::ptrdiff_t at = (from - members_.begin()) + (forward ? step : count - step);
            const Member& next = members_[static_cast<std::size_t>(at % count)];
            if (!next.option->AcceptsInput())
                continue;
            next.view->setFocus(Qt::TabFocusReason);
            if (!next.option->Value())
                next.view->click();
            break;
        }
        return true;
    }

private:
    struct Member {
        OptionButton* option;
        QRadioButton* view;
    };

    void PlaceTabStop() {
        const auto on = std::find_if(members_.begin(), members_.end(),
                                     [](const Member& m) { return m.option->Value(); });
        const Member* stop = on != members_.end() ? &*on : &members_.front();
        for (const Member& m : members_)
            m.view->setFocusPolicy(&m == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    std::vector<Member> members_;
};

// Lives while the widgets are made; what it connects captures only what
// outlives it (the window, the widgets, the controls).
class ViewBuilder {
public:
    ViewBuilder(FormWindow& window, ModelConnections& connections, const TwipsScale& scale)
        : window_(window), connections_(connections), scale_(scale) {}

    void Add(Control& control);
    void GiveLabelsTheirBuddies();
    void KeepKeyboardOrder();

private:
    QWidget* Create(Control& control, QWidget* parent);
    QWidget* View(Label& label, QWidget* parent);
    QWidget* View(ComboBox& list, QWidget* parent);
    QWidget* View(OptionButton& option, QWidget* parent);
    QWidget* View(Frame& frame, QWidget* parent);
    QWidget* View(TabControl& tabs, QWidget* parent);
    QWidget* View(CommandButton& button, QWidget* parent);
    template <class Show> void MirrorCaption(CaptionedControl& control, Show show);
    void MirrorPlaceAndState(Control& control, QWidget& widget);

    FormWindow& window_;
    ModelConnections& connections_;
    // Copied into what outlives the building: the window's own is gone by then.
    const TwipsScale scale_;
    std::unordered_map<const Control*, QWidget*> widgets_;
    std::unordered_map<const Label*, QLabel*> labels_;
    std::unordered_map<const Control*, OptionGroup*> optionGroups_; // by container
};

void ViewBuilder::Add(Control& control) {
    QWidget* parent = control.Container() ? widgets_.at(control.Container()) : &window_;
    QWidget* widget = Create(control, parent);
    widget->setObjectName(Text(control.DisplayName()));
    MirrorPlaceAndState(control, *widget);
    // Above the pages of a tab control: its controls are placed on the
    // control itself, tab row included, as the model measures them.
    if (qobject_cast<QTabWidget*>(parent))
        widget->raise();
    widgets_.emplace(&control, widget);
}

QWidget* ViewBuilder::Create(Control& control, QWidget* parent) {
    switch (control.Kind()) {
    case ControlKind::Label:
        return View(static_cast<Label&>(control), parent);
    case ControlKind::ComboBox:
        return View(static_cast<ComboBox&>(control), parent);
    case ControlKind::OptionButton:
        return View(static_cast<OptionButton&>(control), parent);
    case ControlKind::Frame:
        return View(static_cast<Frame&>(control), parent);
    case ControlKind::TabControl:
        return View(static_cast<TabControl&>(control), parent);
    case ControlKind::CommandButton:
        return View(static_cast<CommandButton&>(control), parent);
    }
    throw com::ComError(E_INVALIDARG, u"Control '" + control.DisplayName() +
                                          u"' is of a kind no window can show");
}

template <class Show> void ViewBuilder::MirrorCaption(CaptionedControl& control, Show show) {
    show(control.Caption());
    connections_.Watch(control.CaptionChanged, show);
}

void ViewBuilder::MirrorPlaceAndState(Control& control, QWidget& widget) {
    widget.setGeometry(scale_.Rect(control.Place()));
    widget.setVisible(control.Visible());
    widget.setEnabled(control.Enabled());
    connections_.Watch(control.PlaceChanged, [scale = scale_, &widget](const Bounds& bounds) {
        widget.setGeometry(scale.Rect(bounds));
    });
    connections_.Watch(control.VisibleChanged,
                       [&widget](bool visible) { widget.setVisible(visible); });
    connections_.Watch(control.EnabledChanged,
                       [&widget](bool enabled) { widget.setEnabled(enabled); });
}

QWidget* ViewBuilder::View(Label& label, QWidget* parent) {
    auto* view = new QLabel(parent);
    view->setTextFormat(Qt::PlainText);
    // Long captions wrap inside the label, top-aligned, as forms show them.
    view->setWordWrap(true);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MirrorCaption(label,
                  [view](const std::u16string& caption) { ShowLabelCaption(*view, caption); });
    labels_.emplace(&label, view);
    return view;
}

QWidget* ViewBuilder::View(ComboBox& list, QWidget* parent) {
    auto* view = new QComboBox(parent);
    view->setEditable(false);
    const auto showSelection = [view, &list] {
        view->setCurrentIndex(list.ListIndex());
    };
    for (SHORT i = 0; i < list.ListCount(); ++i)
        view->addItem(Text(list.List(i)));
    showSelection();
    // Qt selects the first entry a list gets; the model decides instead.
    connections_.Watch(list.ItemAdded, [view, &list, showSelection](SHORT position) {
        view->insertItem(position, Text(list.List(position)));
        showSelection();
    });
    connections_.Watch(list.ItemRemoved, [view, showSelection](SHORT position) {
        view->removeItem(position);
        showSelection();
    });
    connections_.Watch(list.Cleared, [view] { view->clear(); });
    connections_.Watch(list.ListIndexChanged,
                       [view](SHORT position) { view->setCurrentIndex(position); });
    ShowBackColour(*view, list.BackColor());
    connections_.Watch(list.BackColorChanged,
                       [view](OLE_COLOR colour) { ShowBackColour(*view, colour); });
    // Only a user's pick: picking the selected entry again is a pick too.
    QObject::connect(
        view, &QComboBox::activated, &window_,
        [&window = window_, &list, showSelection](int position) {
            window.Forward([&list, position] { list.SetListIndex(static_cast<SHORT>(position)); });
            showSelection();
        });
    return view;
}

QWidget* ViewBuilder::View(OptionButton& option, QWidget* parent) {
    auto* view = new QRadioButton(parent);
    // The model keeps each frame's group and may have all of it off.
    view->setAutoExclusive(false);
    MirrorCaption(option, [view](const std::u16string& caption) { view->setText(Text(caption)); });
    view->setChecked(option.Value());
    connections_.Watch(option.ValueChanged, [view](bool on) { view->setChecked(on); });
    auto& group = optionGroups_[option.Container()];
    if (!group)
        group = new OptionGroup(window_);
    group->Add(option, *view, connections_);
    QObject::connect(view, &QAbstractButton::clicked, &window_, [&window = window_, view, &option] {
        window.Forward([&option] { option.SetValue(true); });
        // A click on a button that is on already must not switch it off.
        view->setChecked(option.Value());
    });
    return view;
}

QWidget* ViewBuilder::View(Frame& frame, QWidget* parent) {
    auto* view = new QGroupBox(parent);
    MirrorCaption(frame, [view](const std::u16string& caption) { view->setTitle(Text(caption)); });
    return view;
}

QWidget* ViewBuilder::View(TabControl& tabs, QWidget* parent) {
    auto* view = new QTabWidget(parent);
    const auto showTabs = [view, &tabs] {
        const QSignalBlocker quiet(view);
        while (view->count() > 0) {
            QWidget* page = view->widget(0);
            view->removeTab(0);
            delete page;
        }
        for (SHORT i = 0; i < tabs.Tabs(); ++i)
            view->addTab(new QWidget, Text(tabs.TabCaption(i)));
        view->setCurrentIndex(tabs.Tab());
    };
    showTabs();
    connections_.Watch(tabs.TabsChanged, showTabs);
    connections_.Watch(tabs.TabCaptionChanged, [view](SHORT tab, const std::u16string& caption) {
        view->setTabText(tab, Text(caption));
    });
    connections_.Watch(tabs.TabChanged, [view](SHORT tab) {
        const QSignalBlocker quiet(view);
        view->setCurrentIndex(tab);
    });
    QObject::connect(view, &QTabWidget::currentChanged, &window_,
                     [&window = window_, &tabs](int tab) {
                         if (tab >= 0 && tab != tabs.Tab())
                             window.Forward([&tabs, tab] { tabs.SetTab(static_cast<SHORT>(tab)); });
                     });
    return view;
}

QWidget* ViewBuilder::View(CommandButton& button, QWidget* parent) {
    auto* view = new QPushButton(parent);
    MirrorCaption(button, [view](const std::u16string& caption) { view->setText(Text(caption)); });
    view->setDefault(button.Default());
    connections_.Watch(button.DefaultChanged,
                       [view](bool isDefault) { view->setDefault(isDefault); });
    QObject::connect(view, &QAbstractButton::clicked, &window_, [&window = window_, &button] {
        window.Forward([&button] { button.Press(); });
    });
    return view;
}

void ViewBuilder::GiveLabelsTheirBuddies() {
    const auto& controls = window_.Model().Controls();
    for (auto it = controls.begin(); it != controls.end(); ++it) {
        const auto label = labels_.find(dynamic_cast<const Label*>(it->get()));
        if (label == labels_.end())
            continue;
        for (auto next = std::next(it); next != controls.end(); ++next) {
            if ((*next)->Container() == (*it)->Container() && (*next)->TakesFocus()) {
                label->second->setBuddy(widgets_.at(next->get()));
                break;
            }
        }
        ShowLabelCaption(*label->second, label->first->Caption());
    }
}

void ViewBuilder::KeepKeyboardOrder() {
    QWidget* previous = nullptr;
    for (const Control* control : window_.Model().KeyboardOrder()) {
        if (!control->TakesFocus())
            continue;
        QWidget* widget = widgets_.at(control);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace

void MirrorControls(FormWindow& window, ModelConnections& connections, const TwipsScale& scale) {
    ViewBuilder builder(window, connections, scale);
    for (const auto& control : window.Model().Controls())
        builder.Add(*control);
    builder.GiveLabelsTheirBuddies();
    builder.KeepKeyboardOrder();
}

} // namespace orv::forms::qt
