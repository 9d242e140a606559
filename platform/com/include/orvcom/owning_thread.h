// The apartment rule of an apartment-threaded object: it is called only on
// the thread that created it, and a call from any other thread fails with
// RPC_E_WRONG_THREAD before it touches anything.
#pragma once

#include "orvcom/types.h"

#include <thread>

namespace orv::com {

class ORV_API OwningThread {
public:
    // Owned by the constructing thread.
    OwningThread() noexcept;

    bool isCurrent() const noexcept { return std::this_thread::get_id() == owner_; }
    // Throws ComError(RPC_E_WRONG_THREAD) on any other thread.
    void check() const;
    // S_OK on the owning thread; RPC_E_WRONG_THREAD on any other, with the
    // thread's error information cleared, for entry points that return a
    // status directly.
    HRESULT status() const noexcept;

private:
    std::thread::id owner_;
};

} // namespace orv::com
