// File helpers. FileExists takes its path by reference, as its callers pass it.
#pragma once

#include "orvcom/interface_id.h"

struct IFileServices : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE FileExists(BSTR* path, VARIANT_BOOL* result) = 0;
    // Bytes in the file; 0 for an empty file, -1 for anything that is not a readable file.
    virtual HRESULT STDMETHODCALLTYPE FileSize(BSTR path, DOUBLE* result) = 0;
    // What follows the last dot of the file name, without the dot; empty when none.
    virtual HRESULT STDMETHODCALLTYPE FileExtension(BSTR path, BSTR* result) = 0;

protected:
    ~IFileServices() = default;
};

// {A928D1D2-5958-46DD-812A-AD445ACE50E3}
inline constexpr IID IID_IFileServices = {
    0xA928D1D2, 0x5958, 0x46DD, {0x81, 0x2A, 0xAD, 0x44, 0x5A, 0xCE, 0x50, 0xE3}};
// {14E4AC10-F92A-48C0-89F5-2173EA0291BA}
inline constexpr CLSID CLSID_FileServices = {
    0x14E4AC10, 0xF92A, 0x48C0, {0x89, 0xF5, 0x21, 0x73, 0xEA, 0x02, 0x91, 0xBA}};
inline constexpr const char16_t* ProgID_FileServices = u"Orvane.FileServices";

ORV_INTERFACE(IFileServices, IUnknown, IID_IFileServices);
