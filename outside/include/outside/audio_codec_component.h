// What the library asks of the audio file and codec component. Numbers are
// 32-bit, Booleans automation Booleans, bit rates in kbit/s going in and
// StreamBitRate in bits per second coming out.
#pragma once

#include "orvcom/com_ptr.h"
#include "orvcom/interface_id.h"

struct IAudioCodecComponent : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OpenFile(BSTR path, LONG option1, LONG option2) = 0;
    virtual HRESULT STDMETHODCALLTYPE CloseFile() = 0;
    virtual HRESULT STDMETHODCALLTYPE SupportsMpegBitRate(LONG sampleRate, LONG bitRate,
                                                          LONG channels, VARIANT_BOOL* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE SupportsOggBitRate(LONG sampleRate, LONG channels,
                                                         LONG bitRate, LONG option1, LONG option2,
                                                         VARIANT_BOOL* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMpegEncoding(LONG sampleRate, LONG bitRate,
                                                      LONG channels) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOggEncoding(LONG sampleRate, LONG channels, LONG bitRate,
                                                     LONG option1, LONG option2,
                                                     VARIANT_BOOL option3) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_StreamSampleRate(LONG* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_StreamChannels(LONG* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_StreamBitRate(LONG* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_StreamFormatTag(LONG* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_OpenOption(VARIANT_BOOL value) = 0;

protected:
    ~IAudioCodecComponent() = default;
};

// {EE2B5FE6-1EF1-4440-AE5D-3A8AF76B79BA}
inline constexpr IID IID_IAudioCodecComponent = {
    0xEE2B5FE6, 0x1EF1, 0x4440, {0xAE, 0x5D, 0x3A, 0x8A, 0xF7, 0x6B, 0x79, 0xBA}};
// {66967859-A494-473E-8D17-407457900E82}
inline constexpr CLSID CLSID_AudioCodecComponent = {
    0x66967859, 0xA494, 0x473E, {0x8D, 0x17, 0x40, 0x74, 0x57, 0x90, 0x0E, 0x82}};
inline constexpr const char16_t* ProgID_AudioCodecComponent = u"Orvane.AudioCodecComponent";

ORV_INTERFACE(IAudioCodecComponent, IUnknown, IID_IAudioCodecComponent);

// The MPEG questions (SupportsMpegBitRate, SetMpegEncoding) do not say which
// layer they mean, and layers II and III encode different bit rates. A
// component that encodes both answers for layer III until it is told
// otherwise through this interface, for the instance's whole life.
struct IMpegLayerChoice : IUnknown {
    // 2 or 3.
    virtual HRESULT STDMETHODCALLTYPE put_MpegLayer(LONG layer) = 0;

protected:
    ~IMpegLayerChoice() = default;
};

// {C7F859B5-5923-4D6F-A3E9-26D82548D733}
inline constexpr IID IID_IMpegLayerChoice = {
    0xC7F859B5, 0x5923, 0x4D6F, {0xA3, 0xE9, 0x26, 0xD8, 0x25, 0x48, 0xD7, 0x33}};

ORV_INTERFACE(IMpegLayerChoice, IUnknown, IID_IMpegLayerChoice);

namespace orv::outside {

inline constexpr LONG MpegLayer2 = 2;

// Tells the codec instance which layer its MPEG questions are about. A
// component without the choice answers for the one layer it has: nothing to
// tell it.
inline HRESULT ChooseMpegLayer(IAudioCodecComponent& codec, LONG layer) {
    com::ComPtr<IMpegLayerChoice> choice;
    if (FAILED(codec.QueryInterface(IID_IMpegLayerChoice, choice.put_void())) || !choice)
        return S_OK;
    return choice->put_MpegLayer(layer);
}

} // namespace orv::outside
