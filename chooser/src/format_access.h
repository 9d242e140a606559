// Reading and writing a format object through its interface: each call is
// checked, and a failure travels on as the object reported it.
#pragma once

#include "orvane/orvane.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"

#include <string>

namespace orv::chooser {

template <class T>
T Read(_CAudioFormat& format, HRESULT (STDMETHODCALLTYPE _CAudioFormat::*get)(T*)) {
    T value{};
    com::ThrowIfFailed((format.*get)(&value));
    return value;
}

inline std::u16string ReadText(_CAudioFormat& format,
                               HRESULT (STDMETHODCALLTYPE _CAudioFormat::*get)(BSTR*)) {
    com::Bstr text;
    com::ThrowIfFailed((format.*get)(text.put()));
    return text.str();
}

// Numbers go in as the whole numbers the dialog's lists hold; the interface
// takes them as its enumerations, which are 32-bit like LONG.
template <class T>
void Write(_CAudioFormat& format, HRESULT (STDMETHODCALLTYPE _CAudioFormat::*put)(T), LONG value) {
    com::ThrowIfFailed((format.*put)(static_cast<T>(value)));
}

} // namespace orv::chooser
