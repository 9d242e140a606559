#include "orvforms/scripted_presenter.h"

#include "orvcom/com_error.h"
#include "orvforms/script_player.h"

namespace orv::forms {

void ScriptedPresenter::ShowModal(Form& form) {
    ++shows_;
    ScriptedUser user(form);
    if (script_)
        script_(user);
    if (form.Visible())
        throw com::ComError(E_UNEXPECTED, u"The scripted user " + StillShown(form));
}

} // namespace orv::forms
