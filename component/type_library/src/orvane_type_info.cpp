#include "orvane/orvane.h"
#include "orvcom/com_error.h"
#include "type_library/orvane_type_library.h"

namespace orv::component {

namespace {
com::ComPtr<ITypeInfo> Load() {
    const auto library = com::typelib::Serve(OrvaneTypeLibrary());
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
