#include "orvforms/scripted_presenter.h"

#include "orvcom/com_error.h"

namespace orv::forms {

void ScriptedPresenter::ShowModal(Form& form) {
    ++shows_;
    ScriptedUser user(form);
    if (script_)
        script_(user);
    if (form.Visible())
        throw com::ComError(E_UNEXPECTED, u"The scripted user finished while form '" + form.Name() +
                                              u"' was still shown");
}

} // namespace orv::forms
