// Each control's window mirrors its control: texts, entries, selection,
// values, place, and whether it is shown and enabled; and each window's
// notifications become the control's operations, as the user's input.
#pragma once

#include "form_window.h"

namespace orv::forms::win32 {

// Shows the model in the dialog's windows and keeps them in step.
void MirrorControls(FormWindow& dialog, ModelConnections& connections);

// A notification of a control's window (WM_COMMAND or WM_NOTIFY): runs the
// model's operation for what the user did.
void ForwardCommand(FormWindow& dialog, Control& control, UINT code);

// For WM_CTLCOLOR*: the brush of a list's background colour, with device's
// text background set to it; null for a list in the system's own colour.
HBRUSH ListBackground(const Control& control, HDC device);

} // namespace orv::forms::win32
