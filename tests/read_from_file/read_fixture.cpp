#include "read_fixture.h"

#include "fixtures/audio_fixtures.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "outside/create.h"
#include "providers/provider_classes.h"
#include "support/scripted_codec.h"

namespace orv::testing {

void ReadFixture::SetUp() {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    Codec() = {};
    RegisterModule(LibraryPath());
    switch (kind_) {
    case CodecKind::Real:
        RegisterModule(ProvidersPath());
        break;
    case CodecKind::Scripted:
        // Registered in-process, the stand-in wins over the module's class.
        RegisterModule(ProvidersPath());
        codec.emplace(ProgID_AudioCodecComponent, CLSID_AudioCodecComponent, CreateScriptedCodec);
        break;
    case CodecKind::NotInstalled:
        fileServices.emplace(ProgID_FileServices, CLSID_FileServices,
                             providers::CreateFileServices);
        break;
    }
    format = CreateAudioFormat();
    ASSERT_TRUE(format);
    edited_.emplace(*format, [this](VARIANT_BOOL) { events.push_back(ReadHostValues(*format)); });
}

void ReadFixture::TearDown() {
    if (edited_) {
        EXPECT_EQ(edited_->faults(), 0) << "a call to the sink other than Edited(VT_BOOL)";
    }
    edited_.reset();
    format.reset();
    CoUninitialize();
}

bool ReadFixture::ReadPath(const std::u16string& path, HRESULT* status) {
    com::Bstr filename(path);
    VARIANT_BOOL read = 1;
    const HRESULT hr = format->ReadFromAudioFile(filename.get(), &read);
    if (status)
        *status = hr;
    else
        EXPECT_EQ(hr, S_OK) << LastErrorDescription();
    EXPECT_TRUE(read == VARIANT_TRUE || read == VARIANT_FALSE) << read;
    return read == VARIANT_TRUE;
}

bool ReadFixture::ReadFixtureFile(const std::string& file, HRESULT* status) {
    return ReadPath(FixturePath(file), status);
}

std::u16string ReadFixture::FixturePath(const std::string& file) {
    return com::Utf8ToUtf16((FixturesFolder() / file).string());
}

VARIANT_BOOL ReadFixture::Edited() {
    VARIANT_BOOL edited = 1;
    EXPECT_EQ(format->get_Edited(&edited), S_OK);
    return edited;
}

} // namespace orv::testing
