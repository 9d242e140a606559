// The value of a computation that calls other objects, or the status of the
// call that failed it. That call has published its own error information, so
// the failure travels on as it is, to the boundary that returns it, without an
// exception on the way and without copying what it says. For failures that are
// an expected answer, such as a profile number that names no profile:
//
//     com::Outcome<LONG> BitRateOf(IWmaProfileComponent& profiles, LONG number) {
//         LONG bitRate = 0;
//         if (const HRESULT status = com::InTurn([&] { return profiles.SelectProfile(number); },
//                                                [&] { return
//                                                profiles.get_ProfileBitRate(&bitRate); });
//             FAILED(status))
//             return com::PassedOn{status};
//         return bitRate;
//     }
#pragma once

#include "orvcom/com_error.h"

#include <optional>
#include <utility>

namespace orv::com {

// The status of a failed call whose error information stands.
struct PassedOn {
    HRESULT status;
};

template <class T> class Outcome {
public:
    Outcome(T value) : value_(std::move(value)) {}
    Outcome(PassedOn failure) : status_(failure.status) {}

    bool failed() const { return FAILED(status_); }
    HRESULT status() const { return status_; }
    // For callers that work with exceptions: the failure thrown as ComError,
    // with what its error information says.
    T& value() & {
        if (failed())
            ThrowIfFailed(status_);
        return value_;
    }
    T value() && {
        if (failed())
            ThrowIfFailed(status_);
        return std::move(value_);
    }
    // For callers that trap the failure as an answer of their own: the value,
    // or nullopt with the failure's error information taken off the thread.
    std::optional<T> trapped() && {
        if (FailureOf(status_))
            return std::nullopt;
        return std::move(value_);
    }

private:
    HRESULT status_ = S_OK;
    T value_{};
};

// Runs each call in turn until one fails; S_OK, or the status of that one.
template <class... Calls> HRESULT InTurn(Calls&&... calls) {
    HRESULT status = S_OK;
    (void)((SUCCEEDED(status = calls())) && ...);
    return status;
}

} // namespace orv::com
