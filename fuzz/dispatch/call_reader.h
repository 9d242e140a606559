// Turns fuzz bytes into Invoke calls: a member (mostly one of the object's
// dispatch ids), flags, the arguments as VARIANTs of many types (by value
// and by reference), named arguments and which out pointers are given. The
// reader owns every argument and what a by-reference argument points at.
#pragma once

#include "orvcom/com_ptr.h"
#include "orvcom/dispatch.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace orv::fuzz {

class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return size_ == 0; }
    std::uint8_t byte();
    template <class T> T number() {
        T value{};
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value = static_cast<T>((static_cast<std::uint64_t>(value) << 8) | byte());
        return value;
    }
    std::u16string text();

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Objects an argument of object type may name.
struct ArgumentObjects {
    IDispatch* self;
    IDispatch* other;
    IDispatch* foreign; // an IDispatch that is not a _CAudioFormat
};

struct Call {
    DISPID member = 0;
    WORD flags = 0;
    std::vector<VARIANT> args; // in DISPPARAMS order: the last argument first
    std::vector<DISPID> named;
    bool wantsResult = false;
    bool wantsException = false;
    bool wantsArgError = false;
    bool cancelsChooser = false;

    Call() = default;
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call();

    DISPPARAMS params();

    // What a by-reference argument points at; cleared with the call.
    std::deque<VARIANT> referenced;
    std::deque<LONG> referencedNumbers;
    std::deque<BSTR> referencedTexts;
};

void ReadCall(ByteSource& source, const ArgumentObjects& objects, Call& call);

} // namespace orv::fuzz
