// Failures inside the platform and the component travel as ComError; each
// boundary turns the one in flight into a status plus error information once.
// Error information is written only where a failure crosses a boundary, and
// taken off the thread by the caller that meets the failure: ThrowIfFailed
// carries it on in the exception, FailureOf hands it over, so that a caller
// that traps a failure leaves nothing behind for a later call to be
// described by.
#pragma once

#include "orvcom/bstr_owner.h"
#include "orvcom/com.h"
#include "orvcom/runtime_error.h"
#include "orvcom/types.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace orv::com {

// The description is the text users see; what() adds the status and where
// the error was raised, for developers: the file and line of the call, which
// the compiler fills in (as each call below that takes them does).
class ORV_API ComError : public std::exception {
public:
    ComError(HRESULT status, std::u16string description, std::u16string source = {},
             const char* file = __builtin_FILE(), unsigned line = __builtin_LINE());
    HRESULT status() const { return status_; }
    const std::u16string& description() const { return description_; }
    const std::u16string& source() const { return source_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    HRESULT status_;
    std::u16string description_;
    std::u16string source_;
    std::string what_;
};

// Raises a run-time error with its standard text, or with a description that
// names what failed.
[[noreturn]] ORV_API void ThrowRuntimeError(RuntimeError error, const char* file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE());
[[noreturn]] ORV_API void ThrowRuntimeError(RuntimeError error, std::u16string description,
                                            const char* file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE());
// Raises it with its standard text followed by what failed:
// "Path/File access error: '/p.prx' cannot be read".
[[noreturn]] ORV_API void ThrowRuntimeErrorAbout(RuntimeError error, std::u16string_view what,
                                                 const char* file = __builtin_FILE(),
                                                 unsigned line = __builtin_LINE());

// That failure as a value, for ReportError.
ORV_API ComError RuntimeErrorAbout(RuntimeError error, std::u16string_view what,
                                   const char* file = __builtin_FILE(),
                                   unsigned line = __builtin_LINE());

// Raises E_POINTER, for a pointer argument that must not be null.
[[noreturn]] ORV_API void ThrowInvalidPointer(const char* file = __builtin_FILE(),
                                              unsigned line = __builtin_LINE());

// The failure a call returned, with the description and source of the error
// information the callee left for it, which it takes off the thread; nullopt
// for a call that succeeded. A caller that traps the failure drops it.
[[nodiscard]] ORV_API std::optional<ComError>
FailureOf(HRESULT status, const char* file = __builtin_FILE(), unsigned line = __builtin_LINE());

// Throws FailureOf(status) for a call that failed.
ORV_API void ThrowIfFailed(HRESULT status, const char* file = __builtin_FILE(),
                           unsigned line = __builtin_LINE());

// What a getter of another object gives, a text in its owner. Get throws a
// failure as ThrowIfFailed does; TryGet traps it, as FailureOf does, and
// gives nullopt:
//
//     const LONG rate = com::Get(*codec, &IAudioCodecComponent::get_StreamSampleRate);
//     const Bstr name = com::Get(*profiles, &IWmaProfileComponent::get_ProfileName);
//     if (const auto channels = com::TryGet(*profiles, &IWmaProfileComponent::get_ProfileChannels))
template <class Value>
using GetterValue = std::conditional_t<std::is_same_v<Value, BSTR>, Bstr, Value>;

template <class Value> Value* OutParameter(GetterValue<Value>& value) {
    if constexpr (std::is_same_v<Value, BSTR>)
        return value.put();
    else
        return &value;
}

template <class Object, class Interface, class Value>
GetterValue<Value> Get(Object& object, HRESULT (STDMETHODCALLTYPE Interface::*getter)(Value*),
                       const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    GetterValue<Value> value{};
    ThrowIfFailed((object.*getter)(OutParameter<Value>(value)), file, line);
    return value;
}

template <class Object, class Interface, class Value>
std::optional<GetterValue<Value>> TryGet(Object& object,
                                         HRESULT (STDMETHODCALLTYPE Interface::*getter)(Value*)) {
    GetterValue<Value> value{};
    if (FailureOf((object.*getter)(OutParameter<Value>(value))))
        return std::nullopt;
    return value;
}

// Publishes a failure through SetErrorInfo without raising it, with
// defaultSource where it names none, and returns its status: for a boundary
// whose refusal is an expected answer, not worth an exception.
[[nodiscard]] ORV_API HRESULT ReportError(const ComError& error,
                                          std::u16string_view defaultSource) noexcept;

// For a boundary that returns a failed call's status as it is: the call's
// error information stays, and a call that left none gets its status's text
// with defaultSource, as a failure thrown through ThrowIfFailed would.
[[nodiscard]] ORV_API HRESULT PassOn(HRESULT status, std::u16string_view defaultSource) noexcept;

// For the catch block of a boundary: publishes the exception in flight through
// SetErrorInfo, with defaultSource where it names none, and returns its status.
[[nodiscard]] ORV_API HRESULT ReportCurrentException(std::u16string_view defaultSource) noexcept;

// Runs body; any exception becomes the returned status plus error information.
template <class Body>
[[nodiscard]] HRESULT Guarded(std::u16string_view source, Body&& body) noexcept {
    try {
        body();
        return S_OK;
    } catch (...) {
        return ReportCurrentException(source);
    }
}

} // namespace orv::com
