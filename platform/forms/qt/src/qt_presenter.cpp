#include "qt_presenter.h"

#include "application_scope.h"
#include "form_window.h"
#include "orvforms/global.h"
#include "orvforms/scripted_input.h"
#include "script_player.h"
#include "wait_pointer.h"

namespace orv::forms::qt {

void QtPresenter::ShowModal(Form& form) {
    auto script = ScriptedInputOfEnvironment();
    const ApplicationScope application(form.Name());
    const WaitPointer pointer(Global::OfThread().Screen());
    FormWindow window(form);
    if (script)
        PlayWhenShown(window, std::move(*script));
    window.RunModal();
}

} // namespace orv::forms::qt
