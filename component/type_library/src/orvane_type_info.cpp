#include "type_library/orvane_type_info.h"

#include "orvane/orvane.h"
#include "orvane_type_library_source.h"
#include "orvcom/com_error.h"

namespace orv::component {

const com::ComPtr<ITypeInfo>& AudioFormatInterfaceTypeInfo() {
    static const com::ComPtr<ITypeInfo> info = [] {
        com::ComPtr<ITypeInfo> found;
        com::ThrowIfFailed(
            LoadOrvaneTypeLibrary()->GetTypeInfoOfGuid(IID__CAudioFormat, found.put()));
        return found;
    }();
    return info;
}

} // namespace orv::component
