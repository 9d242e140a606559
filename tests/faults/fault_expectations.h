// What every run of a sweep must show, and what the Parts that handle no
// error promise for a failure: the call fails with that error, nothing is
// asked of any component afterwards, and nothing done before is undone.
#pragma once

#include "fault_sweep.h"

#include <gtest/gtest.h>

namespace orv::faults {

// Every stand-in, every real component and every CAudioFormat released.
void ExpectNothingLeft(const FaultRun& run);

// The failure reaches the caller: the creation of a component as "cannot
// create object" (429), a call with its own error and description.
void ExpectFailurePassedOn(const FaultRun& run);

inline bool IsCreation(const std::string& step) {
    return step.ends_with(".create");
}

} // namespace orv::faults
