// Stand-ins for the five outside components that wrap the real ones of the
// providers module: each creation and each call is a step of the fault plan
// and, unless it is the step chosen to fail, goes to the real component. So
// every run behaves exactly as with the real providers up to the failure.
#pragma once

#include "support/registry_sandbox.h"

#include <optional>

namespace orv::faults {

// The real components the stand-ins wrap, registered in the current registry.
struct ProvidersModule {
    ProvidersModule();
};

// Registers the providers module and, over its ProgIDs, the stand-ins, for
// the lifetime of the object.
class FailingComponents : ProvidersModule {
public:
    FailingComponents();

private:
    testing::StandIn codec_;
    testing::StandIn profiles_;
    testing::StandIn files_;
    testing::StandIn texts_;
    testing::StandIn lists_;
};

} // namespace orv::faults
