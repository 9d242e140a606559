// Per-thread initialisation, as CoInitializeEx and CoUninitialize are
// documented: the first call on a thread gives S_OK, each further call with
// the same concurrency model S_FALSE, a different model RPC_E_CHANGED_MODE;
// every successful call is balanced by one CoUninitialize. Activation does
// not require it: every thread of this platform is its own apartment.
#include "orvcom/runtime.h"

namespace {

struct Apartment {
    unsigned initialisations = 0;
    DWORD concurrency = COINIT_APARTMENTTHREADED;
};
thread_local Apartment apartment;

// Only the concurrency bit tells the two models apart.
DWORD ConcurrencyOf(DWORD coInit) {
    return coInit & COINIT_APARTMENTTHREADED;
}

} // namespace

HRESULT CoInitializeEx(void*, DWORD dwCoInit) {
    const DWORD concurrency = ConcurrencyOf(dwCoInit);
    if (apartment.initialisations > 0) {
        if (concurrency != apartment.concurrency)
            return RPC_E_CHANGED_MODE;
        ++apartment.initialisations;
        return S_FALSE;
    }
    apartment.concurrency = concurrency;
    apartment.initialisations = 1;
    return S_OK;
}

void CoUninitialize() {
    if (apartment.initialisations > 0)
        --apartment.initialisations;
}
