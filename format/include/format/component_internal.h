// What the component gives the format code and the chooser beyond the host's
// interface. A factory of new CAudioFormat objects with the defaults of a
// fresh one, which the component supplies so that the format code never
// depends on the component's class. And the component-internal ChooserFlags
// accessor, reached only by a C++ cross-cast from a _CAudioFormat of this
// component: no interface identifier, dispatch id or export leads to it, so
// no host can call it.
#pragma once

#include "orvane/interface_id.h"
#include "orvane/orvane.h"
#include "orvcom/com_error.h"
#include "orvcom/com_ptr.h"

namespace orv::format {

using FormatFactory = com::ComPtr<_CAudioFormat> (*)();

class ChooserFlagsAccess {
public:
    virtual LONG ChooserFlags() const = 0;
    virtual void StoreChooserFlags(LONG flags) = 0;

protected:
    ~ChooserFlagsAccess() = default;
};

// Throws run-time error 13 for an object that is not one of ours.
inline ChooserFlagsAccess& ChooserFlagsOf(_CAudioFormat* object) {
    auto* access = dynamic_cast<ChooserFlagsAccess*>(object);
    if (!access)
        com::ThrowRuntimeError(com::RuntimeError::TypeMismatch);
    return *access;
}

} // namespace orv::format
