// The Orvane type library described once: every member of _CAudioFormat in
// slot order, the event of __CAudioFormat and the seven enumerations. The
// host header's declarations, the object's vtable, the dispatch bindings, the
// type-library description and the IDL are all expanded from these lists.
//
// Types are written as IDL and C++ spell them; VT is the VARIANT type a value
// travels as through IDispatch, which a C++ type cannot tell (SHORT and
// VARIANT_BOOL are one type). An enumeration or interface named as a type is
// referenced by name in the type library.
//
// ORVANE_CAUDIOFORMAT_MEMBERS(PROPERTY, READ_ONLY, METHOD, PROCEDURE, IN, OPTIONAL_IN)
//   PROPERTY(Name, dispid, Type, VT)      get_Name(Type*) then put_Name(Type)
//   READ_ONLY(Name, dispid, Type, VT)     get_Name(Type*)
//   METHOD(Name, dispid, Type, VT, ...)   Name(parameters..., Type* result)
//   PROCEDURE(Name, dispid, ...)          Name(parameters...), no result
// with each parameter written as
//   IN(Name, Type, VT)
//   OPTIONAL_IN(Name, Type, VT, default)  may be left out; default is 32-bit
#pragma once

#define ORVANE_CAUDIOFORMAT_MEMBERS(PROPERTY, READ_ONLY, METHOD, PROCEDURE, IN, OPTIONAL_IN)       \
    PROPERTY(Edited, 0x6803000D, VARIANT_BOOL, VT_BOOL)                                            \
    PROPERTY(FormatType, 0x6803000C, enFormatType, VT_I4)                                          \
    PROPERTY(InhibitEvents, 0x6803000B, VARIANT_BOOL, VT_BOOL)                                     \
    PROPERTY(WMAProfile, 0x6803000A, enWMAProfiles, VT_I4)                                         \
    PROPERTY(SampleRate, 0x68030009, enFrequency, VT_I4)                                           \
    PROPERTY(Channels, 0x68030008, enChannels, VT_I4)                                              \
    PROPERTY(BitRate, 0x68030007, enBitRate, VT_I4)                                                \
    PROPERTY(BitsPerSample, 0x68030006, SHORT, VT_I2)                                              \
    PROPERTY(WAVFormatTag, 0x68030005, enWAVFormatTags, VT_I4)                                     \
    PROPERTY(UserData, 0x68030004, VARIANT, VT_VARIANT)                                            \
    READ_ONLY(description, 0x68030003, BSTR, VT_BSTR)                                              \
    METHOD(ShowFormatChooser, 0x6003000E, VARIANT_BOOL, VT_BOOL,                                   \
           OPTIONAL_IN(AllowedFormatTypes, enFormatType, VT_I4, -5),                               \
           OPTIONAL_IN(Flags, enFormatChooserFlags, VT_I4, 32767))                                 \
    PROCEDURE(Merge, 0x6003000F, IN(oMergeFrom, _CAudioFormat*, VT_DISPATCH))                      \
    METHOD(Copy, 0x60030010, _CAudioFormat*, VT_DISPATCH)                                          \
    PROPERTY(Serialisation, 0x68030001, BSTR, VT_BSTR)                                             \
    READ_ONLY(BytesPerSecond, 0x68030000, LONG, VT_I4)                                             \
    PROPERTY(WMAPrxFile, 0x68030011, BSTR, VT_BSTR)                                                \
    METHOD(ReadFromAudioFile, 0x60030016, VARIANT_BOOL, VT_BOOL, IN(Filename, BSTR, VT_BSTR))

// ORVANE_CAUDIOFORMAT_EVENTS(EVENT, IN): the members of the event interface
// __CAudioFormat, each EVENT(Name, dispid, parameters...) with no result.
#define ORVANE_CAUDIOFORMAT_EVENTS(EVENT, IN) EVENT(Edited, 1, IN(bEdited, VARIANT_BOOL, VT_BOOL))

// The attributes of the two interfaces, each ATTRIBUTE(idl word, TYPEFLAG_).
#define ORVANE_CAUDIOFORMAT_ATTRIBUTES(ATTRIBUTE)                                                  \
    ATTRIBUTE(hidden, TYPEFLAG_FHIDDEN)                                                            \
    ATTRIBUTE(dual, TYPEFLAG_FDUAL)                                                                \
    ATTRIBUTE(nonextensible, TYPEFLAG_FNONEXTENSIBLE)                                              \
    ATTRIBUTE(oleautomation, TYPEFLAG_FOLEAUTOMATION)
#define ORVANE_CAUDIOFORMAT_EVENTS_ATTRIBUTES(ATTRIBUTE) ATTRIBUTE(hidden, TYPEFLAG_FHIDDEN)

// ORVANE_ENUMERATIONS(ENUMERATION): the enumerations in type-library order,
// each ENUMERATION(name) with its members in ORVANE_ENUMERATION_<name>(MEMBER)
// as MEMBER(Name, value). Every enumeration is a 32-bit signed integer.
#define ORVANE_ENUMERATIONS(ENUMERATION)                                                           \
    ENUMERATION(enFormatChooserFlags)                                                              \
    ENUMERATION(enFormatType)                                                                      \
    ENUMERATION(enFrequency)                                                                       \
    ENUMERATION(enBitRate)                                                                         \
    ENUMERATION(enChannels)                                                                        \
    ENUMERATION(enWAVFormatTags)                                                                   \
    ENUMERATION(enWMAProfiles)

#define ORVANE_ENUMERATION_enFormatChooserFlags(MEMBER)                                            \
    MEMBER(FF_ALL, 32767)                                                                          \
    MEMBER(FF_SAMPLERATESELECTION, 1)                                                              \
    MEMBER(FF_CHANNELSELECTION, 4)                                                                 \
    MEMBER(FF_WAVFORMATSELECTION, 8)                                                               \
    MEMBER(FF_PROFILESELECTION, 16)                                                                \
    MEMBER(FF_BITRATESELECTION, 32)

#define ORVANE_ENUMERATION_enFormatType(MEMBER)                                                    \
    MEMBER(FT_NONE, 1)                                                                             \
    MEMBER(ft_WAV, 2)                                                                              \
    MEMBER(ft_MP3, 4)                                                                              \
    MEMBER(ft_OGG, 8)                                                                              \
    MEMBER(ft_WMA, 16)                                                                             \
    MEMBER(ft_MP2, 32)                                                                             \
    MEMBER(FT_ALL, -1)

#define ORVANE_ENUMERATION_enFrequency(MEMBER)                                                     \
    MEMBER(FQ_8_KHZ, 8000)                                                                         \
    MEMBER(FQ_11_KHZ, 11025)                                                                       \
    MEMBER(FQ_22_KHZ, 22050)                                                                       \
    MEMBER(FQ_33_KHZ, 33075)                                                                       \
    MEMBER(FQ_44_KHZ, 44100)                                                                       \
    MEMBER(FQ_48_KHZ, 48000)                                                                       \
    MEMBER(FQ_96_KHZ, 96000)

#define ORVANE_ENUMERATION_enBitRate(MEMBER)                                                       \
    MEMBER(BR_NONE, 0)                                                                             \
    MEMBER(BR_8_KBPS, 8)                                                                           \
    MEMBER(BR_16_KBPS, 16)                                                                         \
    MEMBER(BR_24_KBPS, 24)                                                                         \
    MEMBER(BR_32_KBPS, 32)                                                                         \
    MEMBER(BR_40_KBPS, 40)                                                                         \
    MEMBER(BR_48_KBPS, 48)                                                                         \
    MEMBER(BR_56_KBPS, 56)                                                                         \
    MEMBER(BR_64_KBPS, 64)                                                                         \
    MEMBER(BR_80_KBPS, 80)                                                                         \
    MEMBER(BR_96_KBPS, 96)                                                                         \
    MEMBER(BR_112_KBPS, 112)                                                                       \
    MEMBER(BR_128_KBPS, 128)                                                                       \
    MEMBER(BR_160_KBPS, 160)                                                                       \
    MEMBER(BR_192_KBPS, 192)                                                                       \
    MEMBER(BR_224_KBPS, 224)                                                                       \
    MEMBER(BR_256_KBPS, 256)                                                                       \
    MEMBER(BR_320_KBPS, 320)                                                                       \
    MEMBER(BR_350_KBPS, 350)

#define ORVANE_ENUMERATION_enChannels(MEMBER)                                                      \
    MEMBER(MONO, 1)                                                                                \
    MEMBER(STEREO, 2)

#define ORVANE_ENUMERATION_enWAVFormatTags(MEMBER)                                                 \
    MEMBER(PCM, 1)                                                                                 \
    MEMBER(IMA_ADPCM, 17)

#define ORVANE_ENUMERATION_enWMAProfiles(MEMBER)                                                   \
    MEMBER(VOICE_6500bps, 17)                                                                      \
    MEMBER(FM_RADIO_DIALUP_28800bps_MONO, 18)                                                      \
    MEMBER(FM_RADIO_DIALUP_28800bps_STEREO, 19)                                                    \
    MEMBER(FM_RADIO_DIALUP_56000bps_STEREO, 20)                                                    \
    MEMBER(ISDN_64Kbps_STEREO, 21)                                                                 \
    MEMBER(CD_NEAR_64Kbps_STEREO, 22)                                                              \
    MEMBER(CD_96Kbps_STEREO, 23)                                                                   \
    MEMBER(CD_TRANSPARENT_128Kbps_STEREO, 24)
