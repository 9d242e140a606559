// The module's own path, from the dynamic linker's record of the loaded object.
#include "orvcom/com_error.h"
#include "orvcom/server_registration.h"

#include <dlfcn.h>

namespace orv::com {

std::filesystem::path ModulePathOf(const void* address) {
    Dl_info info{};
    if (!::dladdr(address, &info) || !info.dli_fname || !*info.dli_fname)
        throw ComError(E_FAIL, u"The module's path cannot be found");
    // Other processes read the path, so it must not depend on this one's folder.
    return std::filesystem::absolute(info.dli_fname).lexically_normal();
}

} // namespace orv::com
