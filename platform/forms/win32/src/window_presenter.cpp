// The window presenter on Windows is part of the runtime: its controls are
// the system's, so there is no toolkit to keep out of processes that never
// show a window.
#include "orvforms/presenter.h"
#include "win32_presenter.h"

namespace orv::forms {

std::shared_ptr<Presenter> LoadWindowPresenter() {
    return std::make_shared<win32::Win32Presenter>();
}

} // namespace orv::forms
