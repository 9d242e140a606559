// The apartment rule of an apartment-threaded object: it is called only on
// the thread that created it, and a call from any other thread fails with
// RPC_E_WRONG_THREAD before it touches anything.
#pragma once

#include "orvcom/types.h"

#include <cstdint>

namespace orv::com {

class ORV_API OwningThread {
public:
    // Owned by the constructing thread.
    OwningThread() noexcept;

    bool isCurrent() const noexcept;
    // Throws ComError(RPC_E_WRONG_THREAD) on any other thread.
    void check() const;
    // S_OK on the owning thread; RPC_E_WRONG_THREAD on any other, with the
    // thread's error information cleared, for entry points that return a
    // status directly.
    HRESULT status() const noexcept;

private:
    // The system hands a thread's identifier on to a later thread once it
    // ends; this token is the process's own and is never given out twice.
    std::uint64_t owner_;
};

} // namespace orv::com
