// The type information of the Orvane 1.2 type library that dispatch answers
// from, and its registration for a module.
#pragma once

#include "orvcom/com_ptr.h"
#include "orvcom/type_library.h"

#include <filesystem>

namespace orv::component {

// The ITypeInfo of _CAudioFormat, as the module's type library describes it.
// Throws ComError when it cannot be served.
const com::ComPtr<ITypeInfo>& AudioFormatInterfaceTypeInfo();

// Registers the type library carried as TYPELIB 1 by the module at
// modulePath, and removes that registration again. Both throw ComError.
void RegisterOrvaneTypeLibrary(const std::filesystem::path& modulePath);
void UnregisterOrvaneTypeLibrary();

} // namespace orv::component
