// Plays scripted input on a form's dialog as a user would, by the forms
// runtime's rules: the keys go to the window with the focus through the
// dialog manager, as typed keys do; a click is the button's own click; a
// pick opens the list, moves to the entry and takes it with Enter.
#pragma once

#include "form_window.h"
#include "orvforms/scripted_input.h"

namespace orv::forms::win32 {

// Once the dialog shows, plays the actions in order, each after the
// messages the one before left queued (PlayScript).
void PlayWhenShown(FormWindow& dialog, ScriptedInput input);

} // namespace orv::forms::win32
