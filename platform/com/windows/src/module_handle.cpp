#include "module_handle.h"

#include "orvcom/com_error.h"

namespace orv::com {

HMODULE ModuleOf(const void* address) {
    HMODULE module = nullptr;
    // Unchanged refcount: the caller's module holds the address, so it stays loaded.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        throw ComError(E_FAIL, u"No loaded module contains that address");
    return module;
}

} // namespace orv::com
