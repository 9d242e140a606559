// Plays scripted input on a form's window as a user would, with Qt's test
// functions: mouse clicks on the widgets, keys to the one with the focus.
#pragma once

#include "form_window.h"
#include "orvforms/scripted_input.h"

namespace orv::forms::qt {

// Once the window shows, plays the actions in order. An action the user
// could not do (no such control or entry, a hidden or disabled control, a
// form no longer shown) ends the display with ComError naming its line, and
// so does a script that ends while the form is still shown: nobody would be
// left to close it.
void PlayWhenShown(FormWindow& window, ScriptedInput input);

} // namespace orv::forms::qt
