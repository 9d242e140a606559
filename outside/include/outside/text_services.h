// Text helpers of the serialisation text and the chooser's step trace. Every
// argument is passed by reference, as the callers pass them; positions count
// characters from 1.
#pragma once

#include "orvcom/interface_id.h"

struct ITextServices : IUnknown {
    // text with key<joiner>value appended after separator (none when text is
    // empty); a value holding a space comes out in double quotes.
    virtual HRESULT STDMETHODCALLTYPE SetKeyValue(BSTR* text, BSTR* key, BSTR* value, BSTR* joiner,
                                                  LONG* option, BSTR* separator, BSTR* result) = 0;
    // text from start up to the first delimiter at or after start (or the
    // end); found receives the delimiter's position.
    virtual HRESULT STDMETHODCALLTYPE ReadToken(BSTR* text, LONG* start, BSTR* delimiter,
                                                LONG* found, LONG* option1, LONG* option2,
                                                BSTR* result) = 0;
    // Undoes what SetKeyValue encoded inside a value.
    virtual HRESULT STDMETHODCALLTYPE DecodeValue(BSTR* value, BSTR* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE NoteStep(BSTR label) = 0;

protected:
    ~ITextServices() = default;
};

// {57FCF592-5276-4BBB-B5F9-6562FABE2CA7}
inline constexpr IID IID_ITextServices = {
    0x57FCF592, 0x5276, 0x4BBB, {0xB5, 0xF9, 0x65, 0x62, 0xFA, 0xBE, 0x2C, 0xA7}};
// {44E7538A-6F25-4D6F-9C60-7868E75DE66F}
inline constexpr CLSID CLSID_TextServices = {
    0x44E7538A, 0x6F25, 0x4D6F, {0x9C, 0x60, 0x78, 0x68, 0xE7, 0x5D, 0xE6, 0x6F}};
inline constexpr const char16_t* ProgID_TextServices = u"Orvane.TextServices";

ORV_INTERFACE(ITextServices, IUnknown, IID_ITextServices);
