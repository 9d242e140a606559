// Activation, as CoGetClassObject, CoCreateInstance and CLSIDFromProgID are
// documented for in-process servers: the process's own class objects first,
// then the class's InprocServer32 entry in the registry. Every failure leaves
// the out pointer null and says in the error information what failed: which
// registry file, module or class.
//
// Per-thread initialisation, as CoInitializeEx and CoUninitialize are
// documented: the first call on a thread gives S_OK, each further call with
// the same concurrency model S_FALSE, a different model RPC_E_CHANGED_MODE;
// every successful call is balanced by one CoUninitialize. Activation does
// not require it: every thread of this platform is its own apartment.
#include "class_objects.h"
#include "orvcom/com_error.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "orvcom/text.h"

#include <string>

namespace {

using namespace orv::com;

constexpr std::u16string_view Source = u"Activation";

std::u16string ModuleKey(REFCLSID clsid) {
    return u"CLSID\\" + GuidText(clsid) + u"\\InprocServer32";
}

// Registration writes absolute paths; any other would load whatever the
// loader finds from the host's current folder or search path.
ComPtr<IUnknown> RegisteredServerObject(REFCLSID clsid) {
    const std::u16string key = ModuleKey(clsid);
    const auto path = registry::Read(key);
    if (!path)
        throw ComError(REGDB_E_CLASSNOTREG, u"Class " + GuidText(clsid) + u" is not registered");
    if (!path->starts_with(u'/'))
        throw ComError(CO_E_DLLNOTFOUND, u"The module path \"" + *path + u"\" registered in " +
                                             key + u" is not absolute; run `orvane register`");
    return activation::ClassObjectFromModule(*path, clsid);
}

// A ProgID names one key; a backslash would let it name another key's value.
bool IsProgIdText(std::u16string_view progId) {
    return !progId.empty() && progId.find(u'\\') == std::u16string_view::npos;
}

} // namespace

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, void*, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    return Guarded(Source, [&] {
        if (auto registered = activation::RegisteredClassObject(rclsid, dwClsContext))
            ThrowIfFailed(registered->QueryInterface(riid, ppv));
        else if (!(dwClsContext & CLSCTX_INPROC_SERVER))
            throw ComError(REGDB_E_CLASSNOTREG,
                           u"Class " + GuidText(rclsid) + u" has no in-process server");
        else
            ThrowIfFailed(RegisteredServerObject(rclsid)->QueryInterface(riid, ppv));
    });
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                         void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    ComPtr<IClassFactory> factory;
    const HRESULT found =
        CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory, factory.put_void());
    if (FAILED(found))
        return found;
    const HRESULT created = factory->CreateInstance(pUnkOuter, riid, ppv);
    if (FAILED(created))
        *ppv = nullptr;
    return created;
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid) {
    if (!lpclsid)
        return E_POINTER;
    *lpclsid = GUID_NULL;
    if (!lpszProgID)
        return E_INVALIDARG;
    return Guarded(Source, [&] {
        const std::u16string_view progId(lpszProgID);
        if (!IsProgIdText(progId))
            throw ComError(CO_E_CLASSSTRING, u"\"" + std::u16string(progId) + u"\" is no ProgID");
        const auto clsid = registry::Read(std::u16string(progId) + u"\\CLSID");
        if (!clsid)
            throw ComError(CO_E_CLASSSTRING, std::u16string(progId) + u" is not registered");
        if (FAILED(CLSIDFromString(clsid->c_str(), lpclsid)))
            throw ComError(CO_E_CLASSSTRING, u"The class registered for " + std::u16string(progId) +
                                                 u", \"" + *clsid + u"\", is no class identifier");
    });
}

void CoFreeUnusedLibraries() {
    activation::FreeUnusedModules();
}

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
