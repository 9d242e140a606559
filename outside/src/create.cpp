#include "outside/create.h"

#include "orvcom/com_error.h"
#include "orvcom/runtime.h"

namespace orv::outside {

com::ComPtr<IUnknown> CreateByProgId(const char16_t* progId, REFIID iid) {
    CLSID clsid{};
    com::ComPtr<IUnknown> instance;
    if (FAILED(CLSIDFromProgID(progId, &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, instance.put_void())) ||
        !instance)
        com::ThrowRuntimeError(com::RuntimeError::CantCreateObject);
    return instance;
}

namespace {
// A failed creation is not remembered: the next use tries again.
template <class I> I& ThreadService(com::ComPtr<I>& slot, const char16_t* progId) {
    if (!slot)
        slot = Create<I>(progId);
    return *slot;
}
} // namespace

IFileServices& FileServices() {
    thread_local com::ComPtr<IFileServices> service;
    return ThreadService(service, ProgID_FileServices);
}

ITextServices& TextServices() {
    thread_local com::ComPtr<ITextServices> service;
    return ThreadService(service, ProgID_TextServices);
}

IListControlServices& ListControlServices() {
    thread_local com::ComPtr<IListControlServices> service;
    return ThreadService(service, ProgID_ListControlServices);
}

} // namespace orv::outside
