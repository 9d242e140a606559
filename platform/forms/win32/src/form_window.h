// The window of one modal show of a form: a dialog made from the form's
// template that mirrors the form and its controls and turns what the user
// does into the model's operations. The model owns every state; the window
// keeps none of its own.
#pragma once

#include "dialog_units.h"
#include "orvforms/form.h"
#include "orvforms/model_connections.h"
#include "window_icon.h"

#include <deque>
#include <exception>
#include <functional>
#include <set>
#include <string>
#include <vector>
#include <windows.h>

namespace orv::forms::win32 {

class FormWindow {
public:
    explicit FormWindow(Form& form);
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    Form& Model() const { return form_; }
    // The dialog while it is shown; null before and after.
    HWND Window() const { return window_; }
    HWND WindowOf(const Control& control) const;
    // The control a window shows; null for a window that shows none.
    Control* ControlOf(HWND window) const;
    const DialogUnits& Units() const { return units_; }

    // Runs the model's response to the user's input. A failure in it ends
    // the display and is thrown by RunModal: errors must not cross the
    // system's message loop.
    void Forward(const std::function<void()>& response);
    // Runs step inside the modal display once the messages already queued,
    // the user's included, have been handled; a step still queued when the
    // display ends runs after it, before RunModal returns.
    void Later(std::function<void()> step);
    // A control whose window told of the user's input that the model is yet
    // to hear of: false when it is marked already.
    bool MarkPending(const Control& control) { return pending_.insert(&control).second; }
    void ClearPending(const Control& control) { pending_.erase(&control); }
    // Shows the dialog, owned by owner (null for none), and returns once the
    // form is no longer visible; throws the failure that ended the display.
    void RunModal(HWND owner);
    // Whether the display has ended (the form hid, or a failure ended it).
    bool Ended() const { return ended_; }

    // Called once the dialog's windows show the model, before it is on the screen.
    void WhenLoaded(std::function<void()> action) { whenLoaded_ = std::move(action); }
    // Called once, when the dialog is on the screen, inside the modal display.
    void WhenShown(std::function<void()> action) { whenShown_ = std::move(action); }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Initialise(HWND window);
    void Command(WORD id, WORD code, HWND control);
    void ShowIcon();
    void PlaceOnScreen();
    void EndDisplay();
    void RunLaterStep();

    Form& form_;
    HWND owner_ = nullptr;
    HWND window_ = nullptr;
    DialogFont font_;
    DialogUnits units_;
    std::vector<HWND> windows_; // by the control's place in the form
    WindowIcons icons_;
    ModelConnections connections_;
    std::deque<std::function<void()>> later_;
    std::set<const Control*> pending_;
    std::exception_ptr failure_;
    std::function<void()> whenLoaded_;
    std::function<void()> whenShown_;
    bool ended_ = false;
};

} // namespace orv::forms::win32
