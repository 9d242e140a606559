// A class object that makes instances of one class: the IClassFactory every
// in-process server hands out from DllGetClassObject.
#pragma once

#include "orvcom/com_object.h"
#include "orvcom/runtime.h"

#include <span>

namespace orv::com {

// Creates one instance and answers QueryInterface on it for riid.
using InstanceCreator = HRESULT (*)(REFIID riid, void** ppv);

class ClassFactory final : public ComObject<IClassFactory> {
public:
    explicit ClassFactory(InstanceCreator create) : create_(create) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return create_(riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock)
            ++ModuleLocks();
        else
            --ModuleLocks();
        return S_OK;
    }

private:
    InstanceCreator create_;
};

// The usual creator: a new T, asked for riid, with its first reference dropped.
template <class T> [[nodiscard]] HRESULT CreateInstanceOf(REFIID riid, void** ppv) {
    try {
        auto object = MakeObject<T>();
        return object->QueryInterface(riid, ppv);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// One class of a module's class table: what DllGetClassObject makes, and
// what registration writes for it (orvcom/server_registration.h).
struct ModuleClass {
    const CLSID* clsid;
    const char16_t* progId; // version-independent; null for a class without one
    const char16_t* description;
    InstanceCreator create;
};

// DllGetClassObject for a module whose classes are listed in a table.
[[nodiscard]] inline HRESULT GetClassObjectFrom(std::span<const ModuleClass> classes,
                                                const CLSID* rclsid, const IID* riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!rclsid || !riid)
        return E_INVALIDARG;
    for (const ModuleClass& entry : classes) {
        if (*entry.clsid == *rclsid) {
            auto factory = MakeObject<ClassFactory>(entry.create);
            return factory->QueryInterface(*riid, ppv);
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}
[[nodiscard]] inline HRESULT GetClassObjectFrom(std::span<const ModuleClass> classes,
                                                REFCLSID rclsid, REFIID riid, void** ppv) {
    return GetClassObjectFrom(classes, &rclsid, &riid, ppv);
}

} // namespace orv::com
