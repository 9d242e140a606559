#include "win32_presenter.h"

#include "form_window.h"
#include "orvcom/com_error.h"
#include "orvforms/global.h"
#include "orvforms/scripted_input.h"
#include "wait_pointer.h"

#include <commctrl.h>

namespace orv::forms::win32 {

void Win32Presenter::ShowModal(Form& form) {
    auto script = ScriptedInputOfEnvironment();
    if (const auto why = WhyNoWindowCanShow())
        throw com::ComError(E_FAIL,
                            u"Form '" + form.Name() + u"' cannot be shown in a window: " + *why);
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
    if (!InitCommonControlsEx(&classes))
        throw com::ComError(E_FAIL, u"Form '" + form.Name() +
                                        u"' cannot be shown in a window: the tab control's "
                                        u"window class cannot be registered");
    WaitPointer pointer(Global::OfThread().Screen());
    FormWindow dialog(form);
    dialog.WhenLoaded([&pointer] { pointer.Loaded(); });
    if (script)
        PlayWhenShown(dialog, std::move(*script));
    // The host's window that is active on this thread, if any, owns the
    // dialog: it stays below it and takes no input while it is shown.
    dialog.RunModal(GetActiveWindow());
}

} // namespace orv::forms::win32
