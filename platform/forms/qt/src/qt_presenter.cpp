#include "qt_presenter.h"

#include "application_scope.h"
#include "form_window.h"
#include "orvforms/global.h"
#include "orvforms/scripted_input.h"
#include "wait_pointer.h"

#include <new>
#include <type_traits>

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

// The entry point the forms runtime looks up after loading this module.
extern "C" ORV_API orv::forms::Presenter* orvforms_CreateWindowPresenter() noexcept {
    return new (std::nothrow) orv::forms::qt::QtPresenter;
}

static_assert(std::is_convertible_v<decltype(&orvforms_CreateWindowPresenter),
                                    orv::forms::CreateWindowPresenterFunction>);
