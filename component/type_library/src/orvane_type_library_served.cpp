#include "orvane_type_library_source.h"
#include "type_library/orvane_type_library.h"

namespace orv::component {

com::ComPtr<ITypeLib> LoadOrvaneTypeLibrary() {
    return com::typelib::Serve(OrvaneTypeLibrary());
}

} // namespace orv::component
