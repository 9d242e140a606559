// What every run of a sweep must show, and what a routine that catches no
// error of its own promises when one of its steps fails: the call fails with
// that step's error, no component is asked anything after it, and what the
// steps before it changed stays changed.
#pragma once

#include "fault_sweep.h"

#include <gtest/gtest.h>

namespace orv::faults {

// Every stand-in, every real component and every CAudioFormat released, and
// no error information left by a call that succeeded.
void ExpectNothingLeft(const FaultRun& run);

// The failure reaches the caller: the creation of a component as "cannot
// create object" (429), a call with its own error and description; the
// object and its events stay as they were at the failing step.
void ExpectFailurePassedOn(const FaultRun& run);

inline bool IsCreation(const std::string& step) {
    return step.ends_with(".create");
}

} // namespace orv::faults
