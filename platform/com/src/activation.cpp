// Activation, as CoGetClassObject, CoCreateInstance and CLSIDFromProgID are
// documented for in-process servers: the process's own class objects first,
// then the class's InprocServer32 entry in the registry. Every failure leaves
// the out pointer null.
#include "class_table.h"
#include "inproc_servers.h"
#include "orvcom/com_error.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "orvcom/text.h"

#include <string>

namespace {

using namespace orv::com;

// The registry answer, or the status of a registry that cannot be read.
HRESULT ReadRegistry(const std::u16string& key, std::optional<std::u16string>& data) {
    try {
        data = registry::Read(key);
        return S_OK;
    } catch (const ComError& error) {
        return error.status();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT GetRegisteredServerObject(REFCLSID clsid, REFIID riid, void** ppv) {
    std::optional<std::u16string> path;
    if (const HRESULT read = ReadRegistry(u"CLSID\\" + GuidText(clsid) + u"\\InprocServer32", path);
        FAILED(read))
        return read;
    if (!path)
        return REGDB_E_CLASSNOTREG;
    if (path->empty())
        return CO_E_DLLNOTFOUND;
    return activation::GetClassObjectFromModule(Utf16ToUtf8(*path), clsid, riid, ppv);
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
    if (auto registered = activation::RegisteredClassObject(rclsid, dwClsContext))
        return registered->QueryInterface(riid, ppv);
    if (!(dwClsContext & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    return GetRegisteredServerObject(rclsid, riid, ppv);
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
    const std::u16string_view progId(lpszProgID);
    if (!IsProgIdText(progId))
        return CO_E_CLASSSTRING;
    std::optional<std::u16string> clsid;
    if (const HRESULT read = ReadRegistry(std::u16string(progId) + u"\\CLSID", clsid); FAILED(read))
        return read;
    if (!clsid)
        return CO_E_CLASSSTRING;
    return CLSIDFromString(clsid->c_str(), lpclsid);
}

void CoFreeUnusedLibraries() {
    activation::FreeUnusedModules();
}
