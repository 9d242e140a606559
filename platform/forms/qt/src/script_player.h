// Plays scripted input on a form's window as a user would, by the forms
// runtime's rules, with Qt's test functions: mouse clicks on the widgets,
// keys to the one with the focus.
#pragma once

#include "form_window.h"
#include "orvforms/scripted_input.h"

namespace orv::forms::qt {

// Once the window shows, plays the actions in order (PlayScript).
void PlayWhenShown(FormWindow& window, ScriptedInput input);

} // namespace orv::forms::qt
