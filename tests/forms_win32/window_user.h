// A user in front of a form's dialog, for tests: acts once the dialog is on
// the screen, from inside its modal display (a timer of the thread, which
// the dialog's own message loop runs), and reads the dialog's windows.
#pragma once

#include "orvforms/form.h"
#include "support/environment.h"
#include "support/temp_folder.h"

#include <functional>
#include <string>
#include <windows.h>

namespace orv::testing {

// Runs act with the dialog once it shows; act must end the display (or
// leave it to a script). An exception from act fails the test and ends the
// dialog.
void WhenShown(std::function<void(HWND dialog)> act);
// Whether the last act ran.
bool Acted();

// The window of a control of form in its dialog.
HWND WindowOf(HWND dialog, const forms::Form& form, std::u16string_view name,
              SHORT index = forms::NoIndex);
std::string TextOf(HWND window);
// The entries of a drop-down list's window, each as "text=item data".
std::string EntriesOf(HWND list);
// Where a window lies in its dialog's client area, in pixels.
RECT PlaceInDialog(HWND window);

// A window of the host's own, shown and active for its lifetime, that the
// host's dialogs take for their owner.
class HostWindow {
public:
    HostWindow();
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND get() const { return window_; }

private:
    HWND window_;
};

// Points ORVANE_SCRIPTED_INPUT at a file holding script for its lifetime.
class ScriptedUser {
public:
    explicit ScriptedUser(const std::string& script);

private:
    TempFolder folder_;
    ScopedEnvironment environment_;
};

} // namespace orv::testing
