#include "hosted_format.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/variant_owner.h"
#include "support/edited_events.h"
#include "support/error_description.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>

namespace orv::testing {

namespace {

void Check(HRESULT status, const char* call) {
    EXPECT_EQ(status, S_OK) << call << ": " << LastErrorDescription();
}

template <class Value> using Getter = HRESULT (STDMETHODCALLTYPE _CAudioFormat::*)(Value*);
template <class Value> using Setter = HRESULT (STDMETHODCALLTYPE _CAudioFormat::*)(Value);

template <class Value> Value Read(_CAudioFormat* object, Getter<Value> get, const char* call) {
    Value value{};
    Check((object->*get)(&value), call);
    return value;
}

template <class Value>
void Write(_CAudioFormat* object, Setter<Value> put, LONG value, const char* call) {
    Check((object->*put)(static_cast<Value>(value)), call);
}

std::u16string ReadText(_CAudioFormat* object, Getter<BSTR> get, const char* call) {
    com::Bstr text;
    Check((object->*get)(text.put()), call);
    return text.str();
}

void WriteText(_CAudioFormat* object, Setter<BSTR> put, std::u16string_view text,
               const char* call) {
    com::Bstr value(text);
    Check((object->*put)(value.get()), call);
}

} // namespace

struct HostedFormat::Connection {
    com::ComPtr<_CAudioFormat> object;
    std::unique_ptr<EditedEvents> events;

    ~Connection() {
        if (events) {
            EXPECT_EQ(events->faults(), 0) << "a call to the sink other than Edited(VT_BOOL)";
        }
    }
};

HostedFormat::HostedFormat(com::ComPtr<_CAudioFormat> object)
    : connection_(std::make_shared<Connection>()) {
    connection_->object = std::move(object);
    EXPECT_TRUE(connection_->object) << "no object to connect to";
    if (connection_->object)
        connection_->events = std::make_unique<EditedEvents>(*connection_->object);
}

HostedFormat HostedFormat::Create() {
    return HostedFormat(CreateAudioFormat());
}

_CAudioFormat* HostedFormat::get() const {
    return connection_ ? connection_->object.get() : nullptr;
}

std::vector<VARIANT_BOOL>& HostedFormat::events() const {
    return connection_->events->values();
}

// clang-format off
VARIANT_BOOL HostedFormat::Edited() const { return Read(get(), &_CAudioFormat::get_Edited, "get_Edited"); }
void HostedFormat::SetEdited(VARIANT_BOOL v) const { Write(get(), &_CAudioFormat::put_Edited, v, "put_Edited"); }
VARIANT_BOOL HostedFormat::InhibitEvents() const { return Read(get(), &_CAudioFormat::get_InhibitEvents, "get_InhibitEvents"); }
void HostedFormat::SetInhibitEvents(VARIANT_BOOL v) const { Write(get(), &_CAudioFormat::put_InhibitEvents, v, "put_InhibitEvents"); }
LONG HostedFormat::FormatType() const { return Read(get(), &_CAudioFormat::get_FormatType, "get_FormatType"); }
void HostedFormat::SetFormatType(LONG v) const { Write(get(), &_CAudioFormat::put_FormatType, v, "put_FormatType"); }
LONG HostedFormat::WMAProfile() const { return Read(get(), &_CAudioFormat::get_WMAProfile, "get_WMAProfile"); }
void HostedFormat::SetWMAProfile(LONG v) const { Write(get(), &_CAudioFormat::put_WMAProfile, v, "put_WMAProfile"); }
LONG HostedFormat::SampleRate() const { return Read(get(), &_CAudioFormat::get_SampleRate, "get_SampleRate"); }
void HostedFormat::SetSampleRate(LONG v) const { Write(get(), &_CAudioFormat::put_SampleRate, v, "put_SampleRate"); }
LONG HostedFormat::Channels() const { return Read(get(), &_CAudioFormat::get_Channels, "get_Channels"); }
void HostedFormat::SetChannels(LONG v) const { Write(get(), &_CAudioFormat::put_Channels, v, "put_Channels"); }
LONG HostedFormat::BitRate() const { return Read(get(), &_CAudioFormat::get_BitRate, "get_BitRate"); }
void HostedFormat::SetBitRate(LONG v) const { Write(get(), &_CAudioFormat::put_BitRate, v, "put_BitRate"); }
SHORT HostedFormat::BitsPerSample() const { return Read(get(), &_CAudioFormat::get_BitsPerSample, "get_BitsPerSample"); }
void HostedFormat::SetBitsPerSample(SHORT v) const { Write(get(), &_CAudioFormat::put_BitsPerSample, v, "put_BitsPerSample"); }
LONG HostedFormat::WAVFormatTag() const { return Read(get(), &_CAudioFormat::get_WAVFormatTag, "get_WAVFormatTag"); }
void HostedFormat::SetWAVFormatTag(LONG v) const { Write(get(), &_CAudioFormat::put_WAVFormatTag, v, "put_WAVFormatTag"); }
std::u16string HostedFormat::WMAPrxFile() const { return ReadText(get(), &_CAudioFormat::get_WMAPrxFile, "get_WMAPrxFile"); }
void HostedFormat::SetWMAPrxFile(std::u16string_view v) const { WriteText(get(), &_CAudioFormat::put_WMAPrxFile, v, "put_WMAPrxFile"); }
std::u16string HostedFormat::Description() const { return ReadText(get(), &_CAudioFormat::get_description, "get_description"); }
std::u16string HostedFormat::Serialisation() const { return ReadText(get(), &_CAudioFormat::get_Serialisation, "get_Serialisation"); }
void HostedFormat::SetSerialisation(std::u16string_view v) const { WriteText(get(), &_CAudioFormat::put_Serialisation, v, "put_Serialisation"); }
// clang-format on

std::u16string HostedFormat::UserData() const {
    com::Variant value;
    Check(get()->get_UserData(value.put()), "get_UserData");
    EXPECT_EQ(value.get().vt, VT_BSTR);
    return value.get().vt == VT_BSTR ? std::u16string(com::BstrView(value.get().bstrVal))
                                     : std::u16string();
}

void HostedFormat::SetUserData(const VARIANT& value) const {
    Check(get()->put_UserData(value), "put_UserData");
}

} // namespace orv::testing
