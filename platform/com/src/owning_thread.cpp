#include "orvcom/owning_thread.h"

#include "orvcom/com_error.h"
#include "orvcom/runtime.h"

#include <atomic>

namespace orv::com {

namespace {

// Tokens count up from 1 as threads first ask; 64 bits never wrap.
std::uint64_t CurrentThreadToken() noexcept {
    static std::atomic<std::uint64_t> lastToken{0};
    thread_local const std::uint64_t token = lastToken.fetch_add(1, std::memory_order_relaxed) + 1;
    return token;
}

} // namespace

OwningThread::OwningThread() noexcept : owner_(CurrentThreadToken()) {}

bool OwningThread::isCurrent() const noexcept {
    return CurrentThreadToken() == owner_;
}

void OwningThread::check() const {
    if (!isCurrent())
        throw ComError(RPC_E_WRONG_THREAD, u"The application called an interface that was "
                                           u"marshalled for a different thread.");
}

HRESULT OwningThread::status() const noexcept {
    if (isCurrent())
        return S_OK;
    // As a proxy answers: no error information, and none left from before.
    SetErrorInfo(0, nullptr);
    return RPC_E_WRONG_THREAD;
}

} // namespace orv::com
