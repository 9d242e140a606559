// The type library as the system reads it from the module that carries it.
#include "orvcom/com_error.h"
#include "orvcom/ole_text.h"
#include "orvcom/server_registration.h"
#include "orvcom/text.h"
#include "type_library/orvane_type_info.h"

namespace orv::component {

com::ComPtr<ITypeLib> LoadOrvaneTypeLibrary() {
    const std::u16string path =
        com::PathText(com::ModulePathOf(reinterpret_cast<const void*>(&LoadOrvaneTypeLibrary)));
    com::ComPtr<ITypeLib> library;
    com::ThrowIfFailed(LoadTypeLibEx(com::OleText(path), REGKIND_NONE, library.put()));
    return library;
}

} // namespace orv::component
