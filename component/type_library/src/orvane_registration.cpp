#include "orvane/orvane.h"
#include "orvcom/com_error.h"
#include "orvcom/ole_text.h"
#include "orvcom/text.h"
#include "type_library/orvane_type_info.h"

namespace orv::component {

void RegisterOrvaneTypeLibrary(const std::filesystem::path& modulePath) {
    const std::u16string path = com::PathText(modulePath);
    com::ComPtr<ITypeLib> library;
    com::ThrowIfFailed(LoadTypeLib(com::OleText(path), library.put()));
    com::ThrowIfFailed(RegisterTypeLib(library.get(), com::OleText(path), nullptr));
}

void UnregisterOrvaneTypeLibrary() {
    // Removing a registration that is not there has nothing left to do.
    const HRESULT status =
        UnRegisterTypeLib(LIBID_Orvane, Orvane_MajorVersion, Orvane_MinorVersion, 0, SYS_WIN64);
    if (status != TYPE_E_LIBNOTREGISTERED)
        com::ThrowIfFailed(status);
}

} // namespace orv::component
