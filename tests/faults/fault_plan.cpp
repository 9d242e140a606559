#include "fault_plan.h"

#include "orvcom/com_error.h"
#include "orvcom/text.h"

namespace orv::faults {

FaultPlan& Plan() {
    static FaultPlan plan;
    return plan;
}

void FaultPlan::Arm(std::size_t failAt, std::function<void()> beforeFailure) {
    std::lock_guard lock(mutex_);
    armed_ = true;
    failAt_ = failAt;
    beforeFailure_ = std::move(beforeFailure);
    steps_.clear();
    failed_.clear();
}

void FaultPlan::Disarm() {
    std::lock_guard lock(mutex_);
    armed_ = false;
    beforeFailure_ = {};
}

HRESULT FaultPlan::Step(const std::string& name) {
    std::function<void()> beforeFailure;
    {
        std::lock_guard lock(mutex_);
        if (!armed_)
            return S_OK;
        steps_.push_back(name);
        if (steps_.size() != failAt_)
            return S_OK;
        failed_ = name;
        beforeFailure = beforeFailure_;
    }
    // Outside the lock: it reads the object, which takes no step.
    if (beforeFailure)
        beforeFailure();
    return com::Guarded(u"FailingStandIn", [&] {
        throw com::ComError(InjectedFailure, u"injected failure of " + com::Utf8ToUtf16(name));
    });
}

std::vector<std::string> FaultPlan::Steps() const {
    std::lock_guard lock(mutex_);
    return steps_;
}

std::string FaultPlan::Failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

} // namespace orv::faults
