// The chooser's panels as the user sees them at the screen's resolution and
// with the default dialog font: nothing cut off, nothing overlapping, the
// option frames below the tab row. Each panel is saved as a screenshot.
#include "chooser_host.h"
#include "window_host.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <string>
#include <vector>

namespace orv::testing {
namespace {

// The widgets of the form's controls, not those Qt makes inside them.
bool IsControl(const QWidget& widget) {
    const QString name = widget.objectName();
    return !name.isEmpty() && !name.startsWith("qt_") && widget.isVisible();
}

std::string NameOf(const QWidget& widget) {
    return widget.objectName().toStdString();
}

// The room a widget needs to show all of its text. Buttons are measured by
// their text, not by the style's preferred size, which has a minimum width
// and focus margins of its own.
QSize NeededFor(const QWidget& widget) {
    const QFontMetrics& font = widget.fontMetrics();
    const QStyle& style = *widget.style();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return {label->minimumSizeHint().width(), label->heightForWidth(label->width())};
    if (const auto* list = qobject_cast<const QComboBox*>(&widget)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = false;
        const QSize text(font.horizontalAdvance(list->currentText()), font.height());
        return style.sizeFromContents(QStyle::CT_ComboBox, &option, text, list);
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(&widget)) {
        const int mark = style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option);
        const int gap = style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
        return {mark + gap + font.horizontalAdvance(option->text()),
                std::max(font.height(),
                         style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, option))};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        QString text = button->text();
        text.remove(QRegularExpression("&(?!&)"));
        return {font.horizontalAdvance(text) + 2 * (margin + frame), font.height() + 2 * frame};
    }
    return {0, 0};
}

void ExpectNothingCutOffOrOverlapping(QDialog& window) {
    std::vector<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (IsControl(*widget))
            controls.push_back(widget);
    ASSERT_FALSE(controls.empty());
    for (const QWidget* widget : controls) {
        const QWidget& parent = *widget->parentWidget();
        EXPECT_TRUE(parent.rect().contains(widget->geometry()))
            << NameOf(*widget) << " reaches out of " << NameOf(parent);
        const QSize needed = NeededFor(*widget);
        EXPECT_GE(widget->width(), needed.width()) << NameOf(*widget) << " is too narrow";
        EXPECT_GE(widget->height(), needed.height()) << NameOf(*widget) << " is too low";
        for (const QWidget* other : controls) {
            if (other != widget && other->parentWidget() == &parent && other < widget) {
                EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
                    << NameOf(*widget) << " overlaps " << NameOf(*other);
            }
        }
    }
    const auto* tabs = window.findChild<QTabWidget*>("tbsFormatOptions");
    ASSERT_NE(tabs, nullptr);
    EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->width()) << "the tab's caption is cut";
    for (const QWidget* widget : controls) {
        if (widget->parentWidget() == tabs) {
            EXPECT_GT(widget->y(), tabs->tabBar()->geometry().bottom())
                << NameOf(*widget) << " covers the tab row";
        }
    }
}

TEST_F(ChooserHost, EachFormatTypesPanelFitsItsTextAndIsSavedAsAScreenshot) {
    struct Panel {
        const char* entry;
        const char* file;
    };
    const Panel panels[] = {
        {"None", "chooser-none.png"},
        {"Windows WAV (WAV)", "chooser-wav.png"},
        {"MPEG Layer 3 (MP3)", "chooser-mp3.png"},
        {"Ogg Vorbis (OGG)", "chooser-ogg.png"},
        {"Windows Media Audio (WMA)", "chooser-wma.png"},
        {"MPEG Layer 2 (MP2)", "chooser-mp2.png"},
    };
    const QDir folder(ORV_SCREENSHOT_FOLDER);
    ASSERT_TRUE(folder.mkpath("."));
    WindowHost host;
    auto format = CreateAudioFormat();
    host.WhenShown([&](QtUser& user) {
        for (const auto& panel : panels) {
            SCOPED_TRACE(panel.entry);
            user.Choose("cboAudioFormat", panel.entry);
            ExpectNothingCutOffOrOverlapping(user.Window());
            const QString path = folder.filePath(panel.file);
            EXPECT_TRUE(user.Window().grab().save(path, "PNG")) << path.toStdString();
        }
        // Every profile's description fits the label below the list.
        user.Choose("cboAudioFormat", "Windows Media Audio (WMA)");
        const auto& profiles = user.Find<QComboBox>("cboWMAProfile");
        const auto& description = user.Find<QLabel>("lblWMADescription");
        for (int i = 0; i < profiles.count(); ++i) {
            user.Choose("cboWMAProfile", profiles.itemText(i));
            EXPECT_GE(description.height(), description.heightForWidth(description.width()))
                << profiles.itemText(i).toStdString() << ": " << description.text().toStdString();
        }
        user.Press(Qt::Key_Escape);
    });
    const auto outcome = Show(*format, 0, FF_ALL);
    EXPECT_EQ(outcome.status, S_OK) << outcome.error;
    EXPECT_TRUE(host.Acted());
}

} // namespace
} // namespace orv::testing
