// The window presenter on Windows: each modal show of a form is a dialog of
// the system's controls on the calling thread, owned by the thread's active
// window (the host's), made from a template built at run time from the
// form's twips layout.
#pragma once

#include "orvforms/presenter.h"

namespace orv::forms::win32 {

class Win32Presenter final : public Presenter {
public:
    // Throws ComError, without showing anything, when no window can be shown
    // (no display) or the scripted input named by ORVANE_SCRIPTED_INPUT is
    // wrong; a failure of the model's response to the user ends the display
    // and is thrown.
    void ShowModal(Form& form) override;
};

} // namespace orv::forms::win32
