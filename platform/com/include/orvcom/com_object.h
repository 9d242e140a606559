// Reference counting and QueryInterface written once for every class that
// implements interfaces, and the per-module count that DllCanUnloadNow reads.
#pragma once

#include "orvcom/com_ptr.h"

#include <atomic>
#include <new>
#include <tuple>
#include <utility>

namespace orv::com {

// Objects and factory locks alive in this module. Every module builds with
// hidden visibility, so each shared object has a counter of its own.
inline std::atomic<long>& ModuleLocks() {
    static std::atomic<long> locks{0};
    return locks;
}

template <class... Interfaces> class ComObject : public Interfaces... {
    using Primary = std::tuple_element_t<0, std::tuple<Interfaces...>>;

public:
    ComObject() { ++ModuleLocks(); }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown)
            *ppv = static_cast<IUnknown*>(static_cast<Primary*>(this));
        else
            (void)((InterfaceMatches<Interfaces>(riid) &&
                    (*ppv = static_cast<Interfaces*>(this), true)) ||
                   ...);
        if (!*ppv)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~ComObject() { --ModuleLocks(); }

private:
    std::atomic<ULONG> refs_{1};
};

// Creates an object with its first reference owned by the result.
template <class T, class... Args> ComPtr<T> MakeObject(Args&&... args) {
    return ComPtr<T>::attach(new T(std::forward<Args>(args)...));
}

} // namespace orv::com
