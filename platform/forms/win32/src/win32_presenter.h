// The window presenter on Windows: each modal show of a form is a dialog of
// the system's controls on the calling thread, owned by the thread's active
// window (the host's), made from a template built at run time from the
// form's twips layout; and the parts of that dialog that cross files.
#pragma once

#include "form_window.h"
#include "orvforms/presenter.h"
#include "orvforms/scripted_input.h"
#include "png_image.h"

#include <optional>
#include <string>
#include <windows.h>

namespace orv::forms::win32 {

class Win32Presenter final : public Presenter {
public:
    // Throws ComError, without showing anything, when no window can be shown
    // (no display) or the scripted input named by ORVANE_SCRIPTED_INPUT is
    // wrong; a failure of the model's response to the user ends the display
    // and is thrown.
    void ShowModal(Form& form) override;
};

// Each control's window mirrors its control: texts, entries, selection,
// values, place, and whether it is shown and enabled; and each window's
// notifications become the control's operations, as the user's input. Shows
// the model in the dialog's windows and keeps them in step.
void MirrorControls(FormWindow& dialog, ModelConnections& connections);

// A notification of a control's window (WM_COMMAND or WM_NOTIFY): runs the
// model's operation for what the user did.
void ForwardCommand(FormWindow& dialog, Control& control, UINT code);

// For WM_CTLCOLOR*: the brush of a list's background colour, with device's
// text background set to it; null for a list in the system's own colour.
HBRUSH ListBackground(const Control& control, HDC device);

// Whether this process can show a window, found out before a dialog is
// made: a process without a display (a service, a non-interactive session,
// Wine without an X server) must fail at once, never wait for a window that
// nobody can see. Why no window can be shown, or nothing when one can.
std::optional<std::u16string> WhyNoWindowCanShow();

// Plays scripted input on a form's dialog as a user would, by the forms
// runtime's rules: the keys go to the window with the focus through the
// dialog manager, as typed keys do; a click is the button's own click; a
// pick opens the list, moves to the entry and takes it with Enter. Once the
// dialog shows, plays the actions in order, each after the messages the one
// before left queued (PlayScript).
void PlayWhenShown(FormWindow& dialog, ScriptedInput input);

// What a window looks like on the screen, its frame and caption included,
// taken from the screen once every part of it is drawn; nothing when the
// screen cannot be read.
std::optional<RgbImage> CaptureWindow(HWND window);

} // namespace orv::forms::win32
