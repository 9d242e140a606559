// Owner of one VARIANT; the VARIANT itself stays a plain record.
#pragma once

#include <utility>

#include "orvcom/variant.h"

namespace orv::com {

class Variant {
public:
    Variant() { VariantInit(&v_); }
    Variant(const Variant& other) : Variant() { VariantCopy(&v_, &other.v_); }
    Variant& operator=(const Variant& other) {
        if (this != &other)
            VariantCopy(&v_, &other.v_);
        return *this;
    }
    ~Variant() { VariantClear(&v_); }

    VARIANT& get() { return v_; }
    const VARIANT& get() const { return v_; }
    VARIANT* put() {
        VariantClear(&v_);
        return &v_;
    }
    // Hands the value over to a caller-owned VARIANT, leaving this one empty.
    void moveTo(VARIANT* out) {
        *out = v_;
        VariantInit(&v_);
    }

private:
    VARIANT v_;
};

} // namespace orv::com
