#include "format_object.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"

namespace orv::testing {

namespace {
constexpr std::u16string_view Source = u"FormatObject";

template <class T, class Read> HRESULT ReadInto(T* result, Read&& read) {
    return com::Guarded(Source, [&] { *result = static_cast<T>(read()); });
}
template <class Write> HRESULT Call(Write&& write) {
    return com::Guarded(Source, write);
}
} // namespace

FormatObject::FormatObject()
    : format([this](VARIANT_BOOL value) { events.push_back(value); }, &FormatObject::Create) {}

com::ComPtr<_CAudioFormat> FormatObject::Create() {
    return com::ComPtr<_CAudioFormat>::attach(new FormatObject());
}

// clang-format off
HRESULT FormatObject::get_Edited(VARIANT_BOOL* r) { return ReadInto(r, [&] { return format.Edited(); }); }
HRESULT FormatObject::put_Edited(VARIANT_BOOL v) { return Call([&] { format.SetEdited(v); }); }
HRESULT FormatObject::get_FormatType(enFormatType* r) { return ReadInto(r, [&] { return format.FormatType(); }); }
HRESULT FormatObject::put_FormatType(enFormatType v) { return Call([&] { format.SetFormatType(v); }); }
HRESULT FormatObject::get_InhibitEvents(VARIANT_BOOL* r) { return ReadInto(r, [&] { return format.InhibitEvents(); }); }
HRESULT FormatObject::put_InhibitEvents(VARIANT_BOOL v) { return Call([&] { format.SetInhibitEvents(v); }); }
HRESULT FormatObject::get_WMAProfile(enWMAProfiles* r) { return ReadInto(r, [&] { return format.WMAProfile(); }); }
HRESULT FormatObject::put_WMAProfile(enWMAProfiles v) { return Call([&] { format.SetWMAProfile(v); }); }
HRESULT FormatObject::get_SampleRate(enFrequency* r) { return ReadInto(r, [&] { return format.SampleRate(); }); }
HRESULT FormatObject::put_SampleRate(enFrequency v) { return Call([&] { format.SetSampleRate(v); }); }
HRESULT FormatObject::get_Channels(enChannels* r) { return ReadInto(r, [&] { return format.Channels(); }); }
HRESULT FormatObject::put_Channels(enChannels v) { return Call([&] { format.SetChannels(v); }); }
HRESULT FormatObject::get_BitRate(enBitRate* r) { return ReadInto(r, [&] { return format.BitRate(); }); }
HRESULT FormatObject::put_BitRate(enBitRate v) { return Call([&] { format.SetBitRate(v); }); }
HRESULT FormatObject::get_BitsPerSample(SHORT* r) { return ReadInto(r, [&] { return format.BitsPerSample(); }); }
HRESULT FormatObject::put_BitsPerSample(SHORT v) { return Call([&] { format.SetBitsPerSample(v); }); }
HRESULT FormatObject::get_WAVFormatTag(enWAVFormatTags* r) { return ReadInto(r, [&] { return format.WAVFormatTag(); }); }
HRESULT FormatObject::put_WAVFormatTag(enWAVFormatTags v) { return Call([&] { format.SetWAVFormatTag(v); }); }
HRESULT FormatObject::put_UserData(VARIANT v) { return Call([&] { format.SetUserData(v); }); }
HRESULT FormatObject::get_BytesPerSecond(LONG* r) { return ReadInto(r, [&] { return format.BytesPerSecond(); }); }
// clang-format on

HRESULT FormatObject::get_description(BSTR* r) {
    return Call([&] { *r = com::AllocBstr(format.Description()); });
}
HRESULT FormatObject::Merge(_CAudioFormat* from) {
    return Call([&] { format.Merge(from); });
}
HRESULT FormatObject::Copy(_CAudioFormat** r) {
    *r = nullptr;
    return Call([&] { *r = format.Copy().detach(); });
}
HRESULT FormatObject::get_Serialisation(BSTR* r) {
    *r = nullptr;
    if (FAILED(serialisationFailure))
        return serialisationFailure;
    return Call([&] { *r = com::AllocBstr(format.Serialisation()); });
}
HRESULT FormatObject::put_Serialisation(BSTR v) {
    return Call([&] { format.SetSerialisation(com::BstrView(v)); });
}
HRESULT FormatObject::get_WMAPrxFile(BSTR* r) {
    return Call([&] { *r = com::AllocBstr(format.WMAPrxFile()); });
}
HRESULT FormatObject::put_WMAPrxFile(BSTR v) {
    return Call([&] { format.SetWMAPrxFile(com::BstrView(v)); });
}

} // namespace orv::testing
