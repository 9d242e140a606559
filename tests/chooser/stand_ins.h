// The outside components of the chooser tests: the scripted codec and
// profile component, and a text service that records the step labels.
#pragma once

#include "orvcom/types.h"
#include "support/registry_sandbox.h"
#include "support/scripted_codec.h"
#include "support/scripted_profiles.h"

#include <optional>
#include <string>
#include <vector>

namespace orv::testing {

struct StepScript {
    std::vector<std::u16string> notes;
};
StepScript& Steps();

// Registers the stand-ins for a test; a component left out is "not installed".
// The list service is always the real one; the text service records the
// step labels, or is the real one (with the file service) where format
// objects need it.
class StandIns {
public:
    struct Choice {
        bool codec = true;
        bool profiles = true;
        bool realServices = false;
    };
    explicit StandIns(Choice choice);
    StandIns() : StandIns(Choice{}) {}

private:
    std::optional<StandIn> codec_;
    std::optional<StandIn> profiles_;
    std::optional<StandIn> files_;
    StandIn texts_;
    StandIn lists_;
};

} // namespace orv::testing
