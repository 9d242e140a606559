#include "format/chooser_flags.h"

#include "orvcom/com_error.h"

namespace orv::format {

ChooserFlagsAccess& ChooserFlagsOf(_CAudioFormat* object) {
    auto* access = dynamic_cast<ChooserFlagsAccess*>(object);
    if (!access)
        com::ThrowRuntimeError(com::RuntimeError::TypeMismatch);
    return *access;
}

} // namespace orv::format
