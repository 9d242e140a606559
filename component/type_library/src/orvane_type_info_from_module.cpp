// The type information as the system reads it from the type library that the
// module carries.
#include "orvane/orvane.h"
#include "orvcom/com_error.h"
#include "orvcom/ole_text.h"
#include "orvcom/server_registration.h"
#include "orvcom/text.h"
#include "type_library/orvane_type_info.h"

namespace orv::component {

namespace {
com::ComPtr<ITypeInfo> Load() {
    const std::u16string path = com::PathText(
        com::ModulePathOf(reinterpret_cast<const void*>(&AudioFormatInterfaceTypeInfo)));
    com::ComPtr<ITypeLib> library;
    com::ThrowIfFailed(LoadTypeLibEx(com::OleText(path), REGKIND_NONE, library.put()));
    com::ComPtr<ITypeInfo> info;
    com::ThrowIfFailed(library->GetTypeInfoOfGuid(IID__CAudioFormat, info.put()));
    return info;
}
} // namespace

const com::ComPtr<ITypeInfo>& AudioFormatInterfaceTypeInfo() {
    static const com::ComPtr<ITypeInfo> info = Load();
    return info;
}

} // namespace orv::component
