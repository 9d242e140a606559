// Owner of one VARIANT; the VARIANT itself stays a plain record.
#pragma once

#include "orvcom/com_error.h"
#include "orvcom/variant.h"

#include <utility>

namespace orv::com {

class Variant {
public:
    Variant() { VariantInit(&v_); }
    // A copy that cannot be made (no memory for a string) throws rather than
    // leaving an empty value behind.
    Variant(const Variant& other) : Variant() { ThrowIfFailed(VariantCopy(&v_, &other.v_)); }
    Variant(Variant&& other) noexcept : v_(other.v_) { VariantInit(&other.v_); }
    Variant& operator=(Variant other) noexcept {
        std::swap(v_, other.v_);
        return *this;
    }
    ~Variant() { VariantClear(&v_); }

    VARIANT& get() { return v_; }
    const VARIANT& get() const { return v_; }
    VARIANT* put() {
        VariantClear(&v_);
        return &v_;
    }
    // Hands the value over, leaving this one empty.
    [[nodiscard]] VARIANT detach() {
        VARIANT value = v_;
        VariantInit(&v_);
        return value;
    }

private:
    VARIANT v_;
};

} // namespace orv::com
