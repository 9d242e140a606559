// The process's table of class objects, as CoRegisterClassObject and
// CoRevokeClassObject are documented: the table holds a reference to each
// object until it is revoked by its cookie, and activation asks it before the
// registry. When one class is registered twice, the later registration wins
// until it is revoked. Every registration serves any number of creations.
#include "class_objects.h"
#include "orvcom/runtime.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace orv::com::activation {

namespace {

struct Registration {
    DWORD cookie;
    CLSID clsid;
    DWORD contexts;
    ComPtr<IUnknown> classObject;
};

struct Table {
    std::mutex mutex;
    std::vector<Registration> registrations;
    DWORD lastCookie = 0;
};

Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

ComPtr<IUnknown> RegisteredClassObject(REFCLSID clsid, DWORD contexts) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    for (auto it = table.registrations.rbegin(); it != table.registrations.rend(); ++it)
        if (it->clsid == clsid && (it->contexts & contexts) != 0)
            return it->classObject;
    return nullptr;
}

} // namespace orv::com::activation

using orv::com::activation::Registration;

HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD,
                              DWORD* lpdwRegister) {
    if (!lpdwRegister)
        return E_POINTER;
    *lpdwRegister = 0;
    if (!pUnk || dwClsContext == 0)
        return E_INVALIDARG;
    auto& table = orv::com::activation::TheTable();
    std::lock_guard lock(table.mutex);
    // Zero is never a cookie, even after the counter wraps.
    if (++table.lastCookie == 0)
        ++table.lastCookie;
    table.registrations.push_back(
        {table.lastCookie, rclsid, dwClsContext, orv::com::ComPtr<IUnknown>(pUnk)});
    *lpdwRegister = table.lastCookie;
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister) {
    orv::com::ComPtr<IUnknown> released;
    {
        auto& table = orv::com::activation::TheTable();
        std::lock_guard lock(table.mutex);
        auto& registrations = table.registrations;
        const auto found =
            std::find_if(registrations.begin(), registrations.end(),
                         [&](const Registration& r) { return r.cookie == dwRegister; });
        if (found == registrations.end())
            return CO_E_OBJNOTREG;
        released = std::move(found->classObject);
        registrations.erase(found);
    }
    // Released outside the lock: the object's destructor may call back in.
    return S_OK;
}
