// Activation, as CoGetClassObject, CoCreateInstance and CLSIDFromProgID are
// documented for in-process servers: the process's own class objects first,
// then the class's InprocServer32 entry in the registry. Each is one lookup;
// CreateInstanceByProgId is the last two as one. Every failure leaves
// the out pointer null and says in the error information what failed: which
// registry file, module or class.
//
// Per-thread initialisation, as CoInitializeEx and CoUninitialize are
// documented: the first call on a thread gives S_OK, each further call with
// the same concurrency model S_FALSE, a different model RPC_E_CHANGED_MODE;
// every successful call is balanced by one CoUninitialize. Activation does
// not require it: every thread of this platform is its own apartment.
#include "../registry/registry_file.h"
#include "class_objects.h"
#include "orvcom/com_error.h"
#include "orvcom/create_by_prog_id.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "orvcom/text.h"

#include <memory>
#include <string>

namespace {

using namespace orv::com;

constexpr std::u16string_view Source = u"Activation";

// The registry as one lookup sees it: the file is looked at (one stat while
// it is unchanged) at the first value read, and every later value of the
// same lookup comes from that look.
class RegistryLook {
public:
    std::optional<std::u16string> Read(std::u16string_view key) {
        if (!entries_)
            entries_ = registry::EntriesToLookUp();
        return registry::Find(*entries_, key);
    }

private:
    std::shared_ptr<const registry::Entries> entries_;
};

std::u16string ModuleKey(REFCLSID clsid) {
    return u"CLSID\\" + GuidText(clsid) + u"\\InprocServer32";
}

// Registration writes absolute paths; any other would load whatever the
// loader finds from the host's current folder or search path.
ComPtr<IUnknown> RegisteredServerObject(RegistryLook& registry, REFCLSID clsid) {
    const std::u16string key = ModuleKey(clsid);
    const auto path = registry.Read(key);
    if (!path)
        throw ComError(REGDB_E_CLASSNOTREG, u"Class " + GuidText(clsid) + u" is not registered");
    if (!path->starts_with(u'/'))
        throw ComError(CO_E_DLLNOTFOUND, u"The module path \"" + *path + u"\" registered in " +
                                             key + u" is not absolute; run `orvane register`");
    return activation::ClassObjectFromModule(*path, clsid);
}

// The process's own class object first; the registry is read only without one.
ComPtr<IUnknown> ClassObject(RegistryLook& registry, REFCLSID clsid, DWORD context) {
    if (auto registered = activation::RegisteredClassObject(clsid, context))
        return registered;
    if (!(context & CLSCTX_INPROC_SERVER))
        throw ComError(REGDB_E_CLASSNOTREG,
                       u"Class " + GuidText(clsid) + u" has no in-process server");
    return RegisteredServerObject(registry, clsid);
}

// A ProgID names one key; a backslash would let it name another key's value.
bool IsProgIdText(std::u16string_view progId) {
    return !progId.empty() && progId.find(u'\\') == std::u16string_view::npos;
}

CLSID ClassOfProgId(RegistryLook& registry, std::u16string_view progId) {
    if (!IsProgIdText(progId))
        throw ComError(CO_E_CLASSSTRING, u"\"" + std::u16string(progId) + u"\" is no ProgID");
    const auto clsid = registry.Read(std::u16string(progId) + u"\\CLSID");
    if (!clsid)
        throw ComError(CO_E_CLASSSTRING, std::u16string(progId) + u" is not registered");
    CLSID parsed{};
    if (FAILED(CLSIDFromString(clsid->c_str(), &parsed)))
        throw ComError(CO_E_CLASSSTRING, u"The class registered for " + std::u16string(progId) +
                                             u", \"" + *clsid + u"\", is no class identifier");
    return parsed;
}

// The factory's failure leaves the out pointer null, whatever it wrote.
HRESULT InstanceFrom(IClassFactory& factory, IUnknown* outer, REFIID riid, void** ppv) {
    const HRESULT created = factory.CreateInstance(outer, riid, ppv);
    if (FAILED(created))
        *ppv = nullptr;
    return created;
}

} // namespace

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, void*, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    return Guarded(Source, [&] {
        RegistryLook registry;
        ThrowIfFailed(ClassObject(registry, rclsid, dwClsContext)->QueryInterface(riid, ppv));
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
    return InstanceFrom(*factory, pUnkOuter, riid, ppv);
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid) {
    if (!lpclsid)
        return E_POINTER;
    *lpclsid = GUID_NULL;
    if (!lpszProgID)
        return E_INVALIDARG;
    return Guarded(Source, [&] {
        RegistryLook registry;
        *lpclsid = ClassOfProgId(registry, lpszProgID);
    });
}

namespace orv::com {

HRESULT CreateInstanceByProgId(const char16_t* progId, DWORD context, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!progId)
        return E_INVALIDARG;
    ComPtr<IClassFactory> factory;
    const HRESULT found = Guarded(Source, [&] {
        RegistryLook registry;
        const CLSID clsid = ClassOfProgId(registry, progId);
        ThrowIfFailed(ClassObject(registry, clsid, context)
                          ->QueryInterface(IID_IClassFactory, factory.put_void()));
    });
    if (FAILED(found))
        return found;
    return InstanceFrom(*factory, nullptr, riid, ppv);
}

} // namespace orv::com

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
