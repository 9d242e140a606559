#include "orvane/orvane.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "type_library/orvane_type_library.h"

namespace orv::component {

void RegisterOrvaneTypeLibrary(const std::filesystem::path& modulePath) {
    const std::u16string path = com::Utf8ToUtf16(modulePath.string());
    com::ComPtr<ITypeLib> library;
    com::ThrowIfFailed(LoadTypeLib(path.c_str(), library.put()));
    com::ThrowIfFailed(RegisterTypeLib(library.get(), path.c_str(), nullptr));
}

void UnregisterOrvaneTypeLibrary() {
    // Removing a registration that is not there has nothing left to do.
    const HRESULT status =
        UnRegisterTypeLib(LIBID_Orvane, Orvane_MajorVersion, Orvane_MinorVersion, 0, SYS_WIN64);
    if (status != TYPE_E_LIBNOTREGISTERED)
        com::ThrowIfFailed(status);
}

} // namespace orv::component
