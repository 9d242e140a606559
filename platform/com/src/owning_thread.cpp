#include "orvcom/owning_thread.h"

#include "orvcom/com_error.h"
#include "orvcom/runtime.h"

namespace orv::com {

OwningThread::OwningThread() noexcept : owner_(std::this_thread::get_id()) {}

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
