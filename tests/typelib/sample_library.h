// A description that uses every feature of the image, for round trips.
#pragma once

#include "orvcom/type_library_description.h"

namespace orv::testing {

com::typelib::LibraryDescription SampleLibrary();

} // namespace orv::testing
