// The one fault plan of the process: every creation and every call of a
// failing stand-in is a step; while the plan is armed, steps are counted and
// the chosen one fails with an error of its own. Stand-ins count their live
// instances, so that a test can see every one of them released.
#pragma once

#include "orvcom/types.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace orv::faults {

// The status of an injected failure: no component returns it by itself.
constexpr HRESULT InjectedFailure = ORV_HR(0x8004F0A1u);

class FaultPlan {
public:
    // Counts steps from 1 and fails step failAt (0: none). beforeFailure runs
    // just before the failing step fails.
    void Arm(std::size_t failAt, std::function<void()> beforeFailure = {});
    void Disarm();

    // S_OK, or InjectedFailure with error information naming the step.
    HRESULT Step(const std::string& name);

    std::vector<std::string> Steps() const;
    std::string Failed() const;

    std::atomic<int> alive{0};

private:
    mutable std::mutex mutex_;
    bool armed_ = false;
    std::size_t failAt_ = 0;
    std::function<void()> beforeFailure_;
    std::vector<std::string> steps_;
    std::string failed_;
};

FaultPlan& Plan();

} // namespace orv::faults
