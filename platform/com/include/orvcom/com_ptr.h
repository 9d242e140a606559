// Owning smart pointer for interface references.
#pragma once

#include "orvcom/interface_id.h"

#include <utility>

namespace orv::com {

template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference to p.
    explicit ComPtr(T* p) : p_(p) {
        if (p_)
            p_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~ComPtr() { reset(); }

    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }

    // Adopts a reference that the caller already owns.
    [[nodiscard]] static ComPtr attach(T* p) {
        ComPtr result;
        result.p_ = p;
        return result;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // For out parameters: releases the held reference and exposes the slot.
    T** put() {
        reset();
        return &p_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }

    [[nodiscard]] T* detach() { return std::exchange(p_, nullptr); }
    void reset() {
        if (T* old = std::exchange(p_, nullptr))
            old->Release();
    }

    template <class U> [[nodiscard]] ComPtr<U> query() const {
        ComPtr<U> result;
        if (p_)
            p_->QueryInterface(InterfaceId<U>(), result.put_void());
        return result;
    }

    // Hands a new reference out through an out parameter.
    void copyTo(T** out) const {
        *out = p_;
        if (p_)
            p_->AddRef();
    }

private:
    T* p_ = nullptr;
};

} // namespace orv::com
