// The module's own path, from its module handle.
#include "module_handle.h"
#include "orvcom/com_error.h"
#include "orvcom/server_registration.h"

#include <vector>

namespace orv::com {

std::filesystem::path ModulePathOf(const void* address) {
    const HMODULE module = ModuleOf(address);
    // Paths may exceed MAX_PATH; the buffer grows until the whole path fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            throw ComError(HRESULT_FROM_WIN32(GetLastError()),
                           u"The module's path cannot be found");
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace orv::com
