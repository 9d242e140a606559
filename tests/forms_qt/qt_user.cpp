#include "qt_user.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace orv::testing {

void QtUser::Choose(const QString& list, const QString& entry) const {
    auto& box = Find<QComboBox>(list);
    ASSERT_TRUE(box.isVisible() && box.isEnabled()) << list.toStdString() << " cannot be reached";
    const int position = box.findText(entry, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    ASSERT_GE(position, 0) << list.toStdString() << " has no entry " << entry.toStdString();
    QTest::mouseClick(&box, Qt::LeftButton);
    QAbstractItemView* entries = box.view();
    ASSERT_TRUE(entries->isVisible()) << "the entries of " << list.toStdString() << " did not open";
    entries->setCurrentIndex(box.model()->index(position, box.modelColumn()));
    QTest::keyClick(entries, Qt::Key_Return);
}

void QtUser::Click(const QString& button) const {
    auto& target = Find<QAbstractButton>(button);
    QPoint at = target.rect().center();
    if (auto* option = qobject_cast<QRadioButton*>(&target)) {
        QStyleOptionButton style;
        style.initFrom(option);
        at = option->style()
                 ->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option)
                 .center();
    }
    QTest::mouseClick(&target, Qt::LeftButton, {}, at);
}

void QtUser::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QWidget* focused = window_.focusWidget();
    QTest::keyClick(focused ? focused : &window_, key, modifiers);
}

void QtUser::Close() const {
    window_.close();
}

} // namespace orv::testing
