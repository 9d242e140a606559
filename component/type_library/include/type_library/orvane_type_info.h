// The type information of the Orvane 1.2 type library that dispatch and
// IProvideClassInfo answer from.
#pragma once

#include "orvcom/com_ptr.h"
#include "orvcom/type_library.h"

namespace orv::component {

// The ITypeInfo of _CAudioFormat and of the class CAudioFormat, as the
// module's type library describes them. Throw ComError when they cannot be
// served.
const com::ComPtr<ITypeInfo>& AudioFormatInterfaceTypeInfo();
const com::ComPtr<ITypeInfo>& AudioFormatClassTypeInfo();

} // namespace orv::component
