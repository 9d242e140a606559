// The type information of the Orvane 1.2 type library that dispatch and
// IProvideClassInfo answer from, and where each target's library comes from.
#pragma once

#include "orvcom/com_ptr.h"
#include "orvcom/type_library.h"

namespace orv::component {

// The ITypeInfo of _CAudioFormat and of the class CAudioFormat, as the
// module's type library describes them. Throw ComError when they cannot be
// served.
const com::ComPtr<ITypeInfo>& AudioFormatInterfaceTypeInfo();
const com::ComPtr<ITypeInfo>& AudioFormatClassTypeInfo();

// The library: on Linux served from its description; on Windows as the system
// reads it from the module that carries it. Throws ComError when it cannot be
// had.
com::ComPtr<ITypeLib> LoadOrvaneTypeLibrary();

} // namespace orv::component
