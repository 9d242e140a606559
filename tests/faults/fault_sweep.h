// Runs one host operation on a CAudioFormat once with no failure and then
// once for every step it took, failing that step. Each run has a thread of
// its own, so that the per-thread service objects are created inside the run
// (their creation is a step too) and released when it ends; afterwards every
// stand-in, every real component and every CAudioFormat must be gone.
#pragma once

#include "orvane/orvane.h"
#include "orvcom/com_ptr.h"
#include "support/host_values.h"

#include <functional>
#include <string>
#include <vector>

namespace orv::faults {

// The objects of one run; the operation acts on format.
struct World {
    _CAudioFormat& format;
    com::ComPtr<_CAudioFormat> other; // for the operation's own use
};

// What the operation reports, filled by it.
struct Result {
    HRESULT status = S_OK;
    std::string error; // the description of the error information the call left
    VARIANT_BOOL flag = VARIANT_FALSE;
    bool outEmpty = true; // the out parameter null or zero
    std::vector<LONG> entries;
};

struct FaultRun {
    Result result;
    std::vector<std::string> steps;
    std::string failed; // the step that failed; empty in the run without failure
    testing::HostValues before, after, atFailure;
    int eventsBefore = 0, eventsAfter = 0, eventsAtFailure = 0;
    int standInsAlive = 0;
    bool libraryUnloads = false, providersUnload = false;
};

struct Operation {
    std::function<void(World&)> arrange; // not part of the sweep
    std::function<Result(World&)> act;
};

// The thread's error information as text, "" when none.
std::string LastError();
// Result of a call, with the error information of a failure.
Result ResultOf(HRESULT status);

FaultRun RunOnce(const Operation& operation, std::size_t failAt);

// The run without failure, then one run per step of it.
struct Sweep {
    FaultRun baseline;
    std::vector<FaultRun> runs;
};
Sweep SweepSteps(const Operation& operation);

} // namespace orv::faults
