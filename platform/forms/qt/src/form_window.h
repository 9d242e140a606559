// The window of one modal show of a form: a dialog that mirrors the form and
// its controls and turns what the user does into the model's operations.
// The model owns every state; the window keeps none of its own.
#pragma once

#include "orvforms/form.h"
#include "orvforms/model_connections.h"

#include <QDialog>
#include <QEventLoop>
#include <exception>
#include <functional>

namespace orv::forms::qt {

class FormWindow final : public QDialog {
public:
    explicit FormWindow(Form& form);
    ~FormWindow() override;

    Form& Model() const { return form_; }

    // Runs the model's response to the user's input. A failure in it ends
    // the display and is thrown by RunModal: errors must not cross Qt's
    // event loop.
    void Forward(const std::function<void()>& response);
    // Places and shows the window and returns when the form is no longer
    // visible; throws the failure that ended the display, if one did.
    void RunModal();
    // Whether the display has ended (the form hid, or a failure ended it).
    bool Ended() const { return ended_; }

    // Called once the window is on the screen, inside the modal display.
    void WhenShown(std::function<void()> action) { whenShown_ = std::move(action); }

protected:
    // Escape: the form's cancel button, as Escape presses it.
    void reject() override;
    // The title-bar close control: the model decides, the window stays
    // until the form hides.
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyBorder();
    void PlaceOnScreen();
    void EndDisplay();

    Form& form_;
    ModelConnections connections_;
    QEventLoop loop_;
    std::exception_ptr failure_;
    std::function<void()> whenShown_;
    bool ended_ = false;
};

} // namespace orv::forms::qt
