// The type library Orvane 1.2: its description, the type information that
// dispatch answers from, and its registration for a module.
#pragma once

#include "orvcom/com_ptr.h"
#include "orvcom/type_library_description.h"

#include <filesystem>

namespace orv::component {

// _CAudioFormat, CAudioFormat, __CAudioFormat and the seven enumerations, in
// that order.
const com::typelib::LibraryDescription& OrvaneTypeLibrary();

// The ITypeInfo of _CAudioFormat, served from that description (the image the
// module carries is compiled from the same one). Throws ComError when it
// cannot be served.
const com::ComPtr<ITypeInfo>& AudioFormatInterfaceTypeInfo();

// Registers the type library carried as TYPELIB 1 by the module at
// modulePath, and removes that registration again. Both throw ComError.
void RegisterOrvaneTypeLibrary(const std::filesystem::path& modulePath);
void UnregisterOrvaneTypeLibrary();

} // namespace orv::component
