#include "type_library/orvane_type_info.h"

#include "orvane/orvane.h"
#include "orvcom/com_error.h"

namespace orv::component {

namespace {
com::ComPtr<ITypeInfo> TypeInfoOf(REFGUID guid) {
    com::ComPtr<ITypeInfo> found;
    com::ThrowIfFailed(LoadOrvaneTypeLibrary()->GetTypeInfoOfGuid(guid, found.put()));
    return found;
}
} // namespace

const com::ComPtr<ITypeInfo>& AudioFormatInterfaceTypeInfo() {
    static const com::ComPtr<ITypeInfo> info = TypeInfoOf(IID__CAudioFormat);
    return info;
}

const com::ComPtr<ITypeInfo>& AudioFormatClassTypeInfo() {
    static const com::ComPtr<ITypeInfo> info = TypeInfoOf(CLSID_CAudioFormat);
    return info;
}

} // namespace orv::component
