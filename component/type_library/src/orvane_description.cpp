// Orvane 1.2 as an IDL compiler would describe it: _CAudioFormat's slots in
// table order, each read accessor directly before its write accessor.
#include "orvane/orvane.h"
#include "type_library/orvane_type_library.h"

namespace orv::component {

namespace {
using namespace com::typelib;

ValueType Plain(VARTYPE vt) {
    return {vt, {}, 0};
}
ValueType Named(std::u16string name) {
    return {VT_USERDEFINED, std::move(name), 0};
}
ValueType PointerTo(ValueType type) {
    ++type.indirections;
    return type;
}

const ValueType Status = Plain(VT_HRESULT);
const ValueType Boolean = Plain(VT_BOOL);
const ValueType Text = Plain(VT_BSTR);
const ValueType Interface = PointerTo(Named(u"_CAudioFormat"));

ParamDescription In(std::u16string name, ValueType type) {
    return {std::move(name), std::move(type), PARAMFLAG_FIN, std::nullopt};
}
ParamDescription Optional(std::u16string name, ValueType type, std::int32_t value) {
    return {std::move(name), std::move(type),
            PARAMFLAG_FIN | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT, value};
}
ParamDescription Result(ValueType type) {
    return {u"result", PointerTo(std::move(type)), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL,
            std::nullopt};
}

FunctionDescription Method(std::u16string name, DISPID dispid,
                           std::vector<ParamDescription> params) {
    return {std::move(name), dispid, INVOKE_FUNC, std::move(params), Status, 0, {}};
}
FunctionDescription Getter(std::u16string name, DISPID dispid, ValueType type) {
    return {std::move(name), dispid, INVOKE_PROPERTYGET, {Result(std::move(type))}, Status, 0, {}};
}
FunctionDescription Setter(std::u16string name, DISPID dispid, ValueType type) {
    return {std::move(name),
            dispid,
            INVOKE_PROPERTYPUT,
            {In(u"value", std::move(type))},
            Status,
            0,
            {}};
}
void Property(std::vector<FunctionDescription>& slots, const std::u16string& name, DISPID dispid,
              const ValueType& type) {
    slots.push_back(Getter(name, dispid, type));
    slots.push_back(Setter(name, dispid, type));
}

TypeDescription AudioFormatInterface() {
    std::vector<FunctionDescription> slots;
    Property(slots, u"Edited", DISPID_CAudioFormat_Edited, Boolean);
    Property(slots, u"FormatType", DISPID_CAudioFormat_FormatType, Named(u"enFormatType"));
    Property(slots, u"InhibitEvents", DISPID_CAudioFormat_InhibitEvents, Boolean);
    Property(slots, u"WMAProfile", DISPID_CAudioFormat_WMAProfile, Named(u"enWMAProfiles"));
    Property(slots, u"SampleRate", DISPID_CAudioFormat_SampleRate, Named(u"enFrequency"));
    Property(slots, u"Channels", DISPID_CAudioFormat_Channels, Named(u"enChannels"));
    Property(slots, u"BitRate", DISPID_CAudioFormat_BitRate, Named(u"enBitRate"));
    Property(slots, u"BitsPerSample", DISPID_CAudioFormat_BitsPerSample, Plain(VT_I2));
    Property(slots, u"WAVFormatTag", DISPID_CAudioFormat_WAVFormatTag, Named(u"enWAVFormatTags"));
    Property(slots, u"UserData", DISPID_CAudioFormat_UserData, Plain(VT_VARIANT));
    slots.push_back(Getter(u"description", DISPID_CAudioFormat_description, Text));
    slots.push_back(
        Method(u"ShowFormatChooser", DISPID_CAudioFormat_ShowFormatChooser,
               {Optional(u"AllowedFormatTypes", Named(u"enFormatType"), -5),
                Optional(u"Flags", Named(u"enFormatChooserFlags"), FF_ALL), Result(Boolean)}));
    slots.push_back(Method(u"Merge", DISPID_CAudioFormat_Merge, {In(u"oMergeFrom", Interface)}));
    slots.push_back(Method(u"Copy", DISPID_CAudioFormat_Copy, {Result(Interface)}));
    Property(slots, u"Serialisation", DISPID_CAudioFormat_Serialisation, Text);
    slots.push_back(Getter(u"BytesPerSecond", DISPID_CAudioFormat_BytesPerSecond, Plain(VT_I4)));
    Property(slots, u"WMAPrxFile", DISPID_CAudioFormat_WMAPrxFile, Text);
    slots.push_back(Method(u"ReadFromAudioFile", DISPID_CAudioFormat_ReadFromAudioFile,
                           {In(u"Filename", Text), Result(Boolean)}));
    return {TKIND_INTERFACE,
            u"_CAudioFormat",
            IID__CAudioFormat,
            {},
            TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION |
                TYPEFLAG_FDISPATCHABLE,
            {{u"IDispatch", 0}},
            std::move(slots),
            {}};
}

TypeDescription AudioFormatClass() {
    return {TKIND_COCLASS,
            u"CAudioFormat",
            CLSID_CAudioFormat,
            {},
            TYPEFLAG_FCANCREATE,
            {{u"_CAudioFormat", IMPLTYPEFLAG_FDEFAULT},
             {u"__CAudioFormat", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}},
            {},
            {}};
}

TypeDescription AudioFormatEvents() {
    return {TKIND_DISPATCH,
            u"__CAudioFormat",
            DIID___CAudioFormat,
            {},
            TYPEFLAG_FHIDDEN | TYPEFLAG_FDISPATCHABLE,
            {{u"IDispatch", 0}},
            {{u"Edited",
              DISPID___CAudioFormat_Edited,
              INVOKE_FUNC,
              {In(u"bEdited", Boolean)},
              Plain(VT_VOID),
              0,
              {}}},
            {}};
}

TypeDescription Enumeration(std::u16string name, std::vector<ConstantDescription> members) {
    return {TKIND_ENUM, std::move(name), GUID_NULL, {}, 0, {}, {}, std::move(members)};
}

LibraryDescription Describe() {
    return {u"Orvane",
            LIBID_Orvane,
            Orvane_MajorVersion,
            Orvane_MinorVersion,
            0,
            0,
            u"Orvane v1",
            {AudioFormatInterface(), AudioFormatClass(), AudioFormatEvents(),
             Enumeration(u"enFormatChooserFlags",
                         {{u"FF_ALL", FF_ALL, {}},
                          {u"FF_SAMPLERATESELECTION", FF_SAMPLERATESELECTION, {}},
                          {u"FF_CHANNELSELECTION", FF_CHANNELSELECTION, {}},
                          {u"FF_WAVFORMATSELECTION", FF_WAVFORMATSELECTION, {}},
                          {u"FF_PROFILESELECTION", FF_PROFILESELECTION, {}},
                          {u"FF_BITRATESELECTION", FF_BITRATESELECTION, {}}}),
             Enumeration(u"enFormatType", {{u"FT_NONE", FT_NONE, {}},
                                           {u"ft_WAV", ft_WAV, {}},
                                           {u"ft_MP3", ft_MP3, {}},
                                           {u"ft_OGG", ft_OGG, {}},
                                           {u"ft_WMA", ft_WMA, {}},
                                           {u"ft_MP2", ft_MP2, {}},
                                           {u"FT_ALL", FT_ALL, {}}}),
             Enumeration(u"enFrequency", {{u"FQ_8_KHZ", FQ_8_KHZ, {}},
                                          {u"FQ_11_KHZ", FQ_11_KHZ, {}},
                                          {u"FQ_22_KHZ", FQ_22_KHZ, {}},
                                          {u"FQ_33_KHZ", FQ_33_KHZ, {}},
                                          {u"FQ_44_KHZ", FQ_44_KHZ, {}},
                                          {u"FQ_48_KHZ", FQ_48_KHZ, {}},
                                          {u"FQ_96_KHZ", FQ_96_KHZ, {}}}),
             Enumeration(u"enBitRate", {{u"BR_NONE", BR_NONE, {}},
                                        {u"BR_8_KBPS", BR_8_KBPS, {}},
                                        {u"BR_16_KBPS", BR_16_KBPS, {}},
                                        {u"BR_24_KBPS", BR_24_KBPS, {}},
                                        {u"BR_32_KBPS", BR_32_KBPS, {}},
                                        {u"BR_40_KBPS", BR_40_KBPS, {}},
                                        {u"BR_48_KBPS", BR_48_KBPS, {}},
                                        {u"BR_56_KBPS", BR_56_KBPS, {}},
                                        {u"BR_64_KBPS", BR_64_KBPS, {}},
                                        {u"BR_80_KBPS", BR_80_KBPS, {}},
                                        {u"BR_96_KBPS", BR_96_KBPS, {}},
                                        {u"BR_112_KBPS", BR_112_KBPS, {}},
                                        {u"BR_128_KBPS", BR_128_KBPS, {}},
                                        {u"BR_160_KBPS", BR_160_KBPS, {}},
                                        {u"BR_192_KBPS", BR_192_KBPS, {}},
                                        {u"BR_224_KBPS", BR_224_KBPS, {}},
                                        {u"BR_256_KBPS", BR_256_KBPS, {}},
                                        {u"BR_320_KBPS", BR_320_KBPS, {}},
                                        {u"BR_350_KBPS", BR_350_KBPS, {}}}),
             Enumeration(u"enChannels", {{u"MONO", MONO, {}}, {u"STEREO", STEREO, {}}}),
             Enumeration(u"enWAVFormatTags", {{u"PCM", PCM, {}}, {u"IMA_ADPCM", IMA_ADPCM, {}}}),
             Enumeration(u"enWMAProfiles",
                         {{u"VOICE_6500bps", VOICE_6500bps, {}},
                          {u"FM_RADIO_DIALUP_28800bps_MONO", FM_RADIO_DIALUP_28800bps_MONO, {}},
                          {u"FM_RADIO_DIALUP_28800bps_STEREO", FM_RADIO_DIALUP_28800bps_STEREO, {}},
                          {u"FM_RADIO_DIALUP_56000bps_STEREO", FM_RADIO_DIALUP_56000bps_STEREO, {}},
                          {u"ISDN_64Kbps_STEREO", ISDN_64Kbps_STEREO, {}},
                          {u"CD_NEAR_64Kbps_STEREO", CD_NEAR_64Kbps_STEREO, {}},
                          {u"CD_96Kbps_STEREO", CD_96Kbps_STEREO, {}},
                          {u"CD_TRANSPARENT_128Kbps_STEREO", CD_TRANSPARENT_128Kbps_STEREO, {}}})}};
}
} // namespace

const com::typelib::LibraryDescription& OrvaneTypeLibrary() {
    static const LibraryDescription library = Describe();
    return library;
}

} // namespace orv::component
