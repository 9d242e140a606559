// The interface and identifiers of the tiny in-process server that the
// activation tests load from its file.
#pragma once

#include "orvcom/interface_id.h"

struct ITestObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Square(LONG value, LONG* result) = 0;

protected:
    ~ITestObject() = default;
};

// {5B0C3A4E-2D1F-4E6A-9C7B-1A2B3C4D5E6F}
inline constexpr IID IID_ITestObject = {
    0x5B0C3A4E, 0x2D1F, 0x4E6A, {0x9C, 0x7B, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x6F}};
// {5B0C3A4E-2D1F-4E6A-9C7B-1A2B3C4D5E70}
inline constexpr CLSID CLSID_TestObject = {
    0x5B0C3A4E, 0x2D1F, 0x4E6A, {0x9C, 0x7B, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x70}};
inline constexpr const char16_t* ProgID_TestObject = u"OrvTest.TestObject";

ORV_INTERFACE(ITestObject, IUnknown, IID_ITestObject);
