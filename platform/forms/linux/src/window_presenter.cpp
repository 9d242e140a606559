// Loading the window presenter's module at run time, so that hosts and tests
// that never show a window never load its toolkit. The pointer shows only
// over a presenter's window, which follows the screen's pointer while it is
// shown.
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "orvforms/presenter.h"

#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace orv::forms {

namespace {

// The module beside this runtime first: an installed or built runtime finds
// the presenter that was built with it, whatever the search path says.
void* OpenModule(std::string& failure) {
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&LoadWindowPresenter), &self) && self.dli_fname) {
        const auto beside =
            std::filesystem::path(self.dli_fname).parent_path() / WindowPresenterModule;
        if (std::filesystem::exists(beside)) {
            if (void* module = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL))
                return module;
            failure = dlerror();
            return nullptr;
        }
    }
    if (void* module = dlopen(WindowPresenterModule, RTLD_NOW | RTLD_LOCAL))
        return module;
    failure = dlerror();
    return nullptr;
}

} // namespace

std::shared_ptr<Presenter> LoadWindowPresenter() {
    std::string failure;
    // Never closed: a toolkit cannot be unloaded safely once it has run.
    void* module = OpenModule(failure);
    if (!module)
        throw com::ComError(CO_E_DLLNOTFOUND,
                            u"Forms cannot be shown in a window: the window presenter could not "
                            u"be loaded (" +
                                com::Utf8ToUtf16(failure) + u")");
    auto create =
        reinterpret_cast<CreateWindowPresenterFunction>(dlsym(module, WindowPresenterEntry));
    Presenter* presenter = create ? create() : nullptr;
    if (!presenter)
        throw com::ComError(CO_E_ERRORINDLL, u"Forms cannot be shown in a window: " +
                                                 com::Utf8ToUtf16(WindowPresenterModule) +
                                                 u" does not create a presenter");
    return std::shared_ptr<Presenter>(presenter);
}

void ShowScreenPointer(Screen&) {}

} // namespace orv::forms
