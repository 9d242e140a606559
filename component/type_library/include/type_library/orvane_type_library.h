// The type library Orvane 1.2 as a description, from which the Linux build
// compiles the image it carries and serves its type information.
#pragma once

#include "orvcom/type_library_description.h"
#include "type_library/orvane_type_info.h"

namespace orv::component {

// _CAudioFormat, CAudioFormat, __CAudioFormat and the seven enumerations, in
// that order.
const com::typelib::LibraryDescription& OrvaneTypeLibrary();

} // namespace orv::component
