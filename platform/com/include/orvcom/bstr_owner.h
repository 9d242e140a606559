// Owner of one automation string.
#pragma once

#include "orvcom/com.h"
#include "orvcom/ole_text.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace orv::com {

// The text of a BSTR that someone else owns, such as an [in] argument. Its
// length is the byte count that every BSTR carries in the four bytes before
// its first character, read here rather than through SysStringLen: every text
// argument of every call asks for it, and the call costs more than the text.
inline std::u16string_view BstrView(BSTR s) {
    if (!s)
        return {};
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(s) - sizeof bytes, sizeof bytes);
    return TextOf(s, bytes / sizeof(OLECHAR));
}

class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::u16string_view text)
        : p_(SysAllocStringLen(OleText(text.data()), static_cast<UINT>(text.size()))) {
        if (!p_ && !text.empty())
            throw std::bad_alloc();
    }
    Bstr(const Bstr& other) : Bstr(other.view()) {}
    Bstr(Bstr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Bstr& operator=(Bstr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~Bstr() { SysFreeString(p_); }

    [[nodiscard]] static Bstr attach(BSTR p) {
        Bstr result;
        result.p_ = p;
        return result;
    }

    BSTR get() const { return p_; }
    BSTR* put() {
        reset();
        return &p_;
    }
    // For by-reference arguments: the callee may free and replace the string.
    BSTR* ref() { return &p_; }
    [[nodiscard]] BSTR detach() { return std::exchange(p_, nullptr); }
    void reset() { SysFreeString(std::exchange(p_, nullptr)); }

    std::u16string_view view() const { return BstrView(p_); }
    std::u16string str() const { return std::u16string(view()); }

private:
    BSTR p_ = nullptr;
};

// A new BSTR for an out parameter; the caller owns it.
inline BSTR AllocBstr(std::u16string_view text) {
    return Bstr(text).detach();
}

} // namespace orv::com
