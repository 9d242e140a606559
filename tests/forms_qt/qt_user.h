// A user in front of a window, acting with Qt's test functions: mouse clicks
// on the widgets the form names, keys to the widget that has the focus.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace orv::testing {

class QtUser {
public:
    explicit QtUser(QDialog& window) : window_(window) {}

    QDialog& Window() const { return window_; }

    // The widget named like the control; fails the test when there is none.
    template <class Widget> Widget& Find(const QString& name) const {
        auto* widget = window_.findChild<Widget*>(name);
        if (!widget) {
            ADD_FAILURE() << "the window has no " << Widget::staticMetaObject.className() << " '"
                          << name.toStdString() << "'";
            throw std::runtime_error("no such widget");
        }
        return *widget;
    }

    // Opens the list, moves to the entry with this text and takes it.
    void Choose(const QString& list, const QString& entry) const;
    // Clicks a button, or an option button on its round mark.
    void Click(const QString& button) const;
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // The title-bar close control.
    void Close() const;

private:
    QDialog& window_;
};

} // namespace orv::testing
