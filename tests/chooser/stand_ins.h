// Scripted outside components for the chooser tests. Each records every
// question it is asked and answers from a script that the test sets; the
// scripts live in one place per process because the class registry creates
// instances through plain creator functions.
#pragma once

#include "orvcom/types.h"
#include "support/registry_sandbox.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::testing {

struct BitRateQuestion {
    bool mpeg;
    LONG sampleRate;
    LONG bitRate;
    LONG channels;
    bool operator==(const BitRateQuestion&) const = default;
};

struct CodecScript {
    // The encoder's answer; by default it accepts everything.
    std::function<bool(const BitRateQuestion&)> accepts = [](const BitRateQuestion&) {
        return true;
    };
    // A question for which this is true fails with an error instead.
    std::function<bool(const BitRateQuestion&)> fails = [](const BitRateQuestion&) {
        return false;
    };
    std::vector<BitRateQuestion> asked;
    int instances = 0;
};
CodecScript& Codec();

struct Profile {
    std::u16string name;
    LONG sampleRate;
    LONG channels;
    std::u16string description;
};

struct ProfileScript {
    std::vector<Profile> profiles;
    // Profile numbers whose selection fails with an error.
    std::vector<LONG> failingSelections;
    bool loadFails = false;
    // Every call, in order: "load <path>", "count", "select <n>", "name",
    // "rate", "channels", "description".
    std::vector<std::string> calls;
};
ProfileScript& Profiles();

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
