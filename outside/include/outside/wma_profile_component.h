// What the library asks of the WMA profile component. Profile numbers count
// from 1; ProfileBitRate is in bits per second.
#pragma once

#include "orvcom/interface_id.h"

struct IWmaProfileComponent : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE LoadProfileFile(BSTR path) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ProfileChannels(LONG* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ProfileSampleRate(LONG* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ProfileBitRate(LONG* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ProfileBitsPerSample(LONG* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ProfileDescription(BSTR* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE SelectProfile(LONG number) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ProfileCount(LONG* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ProfileName(BSTR* result) = 0;

protected:
    ~IWmaProfileComponent() = default;
};

// {25625897-2A73-49D6-A194-9526C165C621}
inline constexpr IID IID_IWmaProfileComponent = {
    0x25625897, 0x2A73, 0x49D6, {0xA1, 0x94, 0x95, 0x26, 0xC1, 0x65, 0xC6, 0x21}};
// {2AC3B8F4-4620-44C2-B67F-1776B9F7D887}
inline constexpr CLSID CLSID_WmaProfileComponent = {
    0x2AC3B8F4, 0x4620, 0x44C2, {0xB6, 0x7F, 0x17, 0x76, 0xB9, 0xF7, 0xD8, 0x87}};
inline constexpr const char16_t* ProgID_WmaProfileComponent = u"Orvane.WmaProfileComponent";

ORV_INTERFACE(IWmaProfileComponent, IUnknown, IID_IWmaProfileComponent);
