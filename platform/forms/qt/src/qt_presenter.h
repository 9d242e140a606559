// The window presenter: each modal show of a form is a Qt Widgets dialog on
// the calling thread, in the host's QApplication or in one made for the call.
#pragma once

#include "orvforms/presenter.h"

namespace orv::forms::qt {

class QtPresenter final : public Presenter {
public:
    // Throws ComError, without showing anything, when no window can be shown
    // (no display, another thread than the host's user interface) or the
    // scripted input named by ORVANE_SCRIPTED_INPUT is wrong; a failure of
    // the model's response to the user ends the display and is thrown.
    void ShowModal(Form& form) override;
};

} // namespace orv::forms::qt
