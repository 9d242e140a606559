// Host header of the Orvane 1.2 type library: the interfaces, enumerations and
// identifiers of CAudioFormat, laid out as an IDL compiler generates them.
#pragma once

#include "orvcom/com.h"

enum enFormatChooserFlags : std::int32_t {
    FF_ALL = 32767,
    FF_SAMPLERATESELECTION = 1,
    FF_CHANNELSELECTION = 4,
    FF_WAVFORMATSELECTION = 8,
    FF_PROFILESELECTION = 16,
    FF_BITRATESELECTION = 32,
};

enum enFormatType : std::int32_t {
    FT_NONE = 1,
    ft_WAV = 2,
    ft_MP3 = 4,
    ft_OGG = 8,
    ft_WMA = 16,
    ft_MP2 = 32,
    FT_ALL = -1,
};

enum enFrequency : std::int32_t {
    FQ_8_KHZ = 8000,
    FQ_11_KHZ = 11025,
    FQ_22_KHZ = 22050,
    FQ_33_KHZ = 33075,
    FQ_44_KHZ = 44100,
    FQ_48_KHZ = 48000,
    FQ_96_KHZ = 96000,
};

enum enBitRate : std::int32_t {
    BR_NONE = 0,
    BR_8_KBPS = 8,
    BR_16_KBPS = 16,
    BR_24_KBPS = 24,
    BR_32_KBPS = 32,
    BR_40_KBPS = 40,
    BR_48_KBPS = 48,
    BR_56_KBPS = 56,
    BR_64_KBPS = 64,
    BR_80_KBPS = 80,
    BR_96_KBPS = 96,
    BR_112_KBPS = 112,
    BR_128_KBPS = 128,
    BR_160_KBPS = 160,
    BR_192_KBPS = 192,
    BR_224_KBPS = 224,
    BR_256_KBPS = 256,
    BR_320_KBPS = 320,
    BR_350_KBPS = 350,
};

enum enChannels : std::int32_t {
    MONO = 1,
    STEREO = 2,
};

enum enWAVFormatTags : std::int32_t {
    PCM = 1,
    IMA_ADPCM = 17,
};

enum enWMAProfiles : std::int32_t {
    VOICE_6500bps = 17,
    FM_RADIO_DIALUP_28800bps_MONO = 18,
    FM_RADIO_DIALUP_28800bps_STEREO = 19,
    FM_RADIO_DIALUP_56000bps_STEREO = 20,
    ISDN_64Kbps_STEREO = 21,
    CD_NEAR_64Kbps_STEREO = 22,
    CD_96Kbps_STEREO = 23,
    CD_TRANSPARENT_128Kbps_STEREO = 24,
};

static_assert(sizeof(enFormatType) == 4 && sizeof(enFormatChooserFlags) == 4);

struct _CAudioFormat : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Edited(VARIANT_BOOL* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Edited(VARIANT_BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FormatType(enFormatType* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_FormatType(enFormatType value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_InhibitEvents(VARIANT_BOOL* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_InhibitEvents(VARIANT_BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WMAProfile(enWMAProfiles* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_WMAProfile(enWMAProfiles value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SampleRate(enFrequency* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_SampleRate(enFrequency value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Channels(enChannels* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Channels(enChannels value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BitRate(enBitRate* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_BitRate(enBitRate value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BitsPerSample(SHORT* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_BitsPerSample(SHORT value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WAVFormatTag(enWAVFormatTags* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_WAVFormatTag(enWAVFormatTags value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_UserData(VARIANT* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_UserData(VARIANT value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_description(BSTR* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowFormatChooser(enFormatType AllowedFormatTypes,
                                                        enFormatChooserFlags Flags,
                                                        VARIANT_BOOL* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE Merge(_CAudioFormat* oMergeFrom) = 0;
    virtual HRESULT STDMETHODCALLTYPE Copy(_CAudioFormat** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Serialisation(BSTR* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Serialisation(BSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BytesPerSecond(LONG* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WMAPrxFile(BSTR* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_WMAPrxFile(BSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReadFromAudioFile(BSTR Filename, VARIANT_BOOL* result) = 0;

protected:
    ~_CAudioFormat() = default;
};

// Dispatch ids of _CAudioFormat.
enum : DISPID {
    DISPID_CAudioFormat_BytesPerSecond = 0x68030000,
    DISPID_CAudioFormat_Serialisation = 0x68030001,
    DISPID_CAudioFormat_description = 0x68030003,
    DISPID_CAudioFormat_UserData = 0x68030004,
    DISPID_CAudioFormat_WAVFormatTag = 0x68030005,
    DISPID_CAudioFormat_BitsPerSample = 0x68030006,
    DISPID_CAudioFormat_BitRate = 0x68030007,
    DISPID_CAudioFormat_Channels = 0x68030008,
    DISPID_CAudioFormat_SampleRate = 0x68030009,
    DISPID_CAudioFormat_WMAProfile = 0x6803000A,
    DISPID_CAudioFormat_InhibitEvents = 0x6803000B,
    DISPID_CAudioFormat_FormatType = 0x6803000C,
    DISPID_CAudioFormat_Edited = 0x6803000D,
    DISPID_CAudioFormat_ShowFormatChooser = 0x6003000E,
    DISPID_CAudioFormat_Merge = 0x6003000F,
    DISPID_CAudioFormat_Copy = 0x60030010,
    DISPID_CAudioFormat_WMAPrxFile = 0x68030011,
    DISPID_CAudioFormat_ReadFromAudioFile = 0x60030016,
};

// Dispatch id of the single member of the event interface __CAudioFormat:
// Edited(bEdited As Boolean).
constexpr DISPID DISPID___CAudioFormat_Edited = 1;

// {49723168-266E-44AA-AB43-3332EC04374D}
inline constexpr GUID LIBID_Orvane = {
    0x49723168, 0x266E, 0x44AA, {0xAB, 0x43, 0x33, 0x32, 0xEC, 0x04, 0x37, 0x4D}};
// {DF35B6D7-EE49-4BCB-A551-440732DAEF86}
inline constexpr CLSID CLSID_CAudioFormat = {
    0xDF35B6D7, 0xEE49, 0x4BCB, {0xA5, 0x51, 0x44, 0x07, 0x32, 0xDA, 0xEF, 0x86}};
// {862C148C-0840-464B-B86A-29976273DBB5}
inline constexpr IID IID__CAudioFormat = {
    0x862C148C, 0x0840, 0x464B, {0xB8, 0x6A, 0x29, 0x97, 0x62, 0x73, 0xDB, 0xB5}};
// {723174DC-B590-474E-8FB7-B875013E186E}
inline constexpr IID DIID___CAudioFormat = {
    0x723174DC, 0xB590, 0x474E, {0x8F, 0xB7, 0xB8, 0x75, 0x01, 0x3E, 0x18, 0x6E}};

inline constexpr const char16_t* ProgID_CAudioFormat = u"Orvane.CAudioFormat";
inline constexpr WORD Orvane_MajorVersion = 1;
inline constexpr WORD Orvane_MinorVersion = 2;
