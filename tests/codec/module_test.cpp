// The component as the library meets it: the providers module registered in
// a private registry, an instance created by ProgID, errors crossing the
// module boundary with their description and source.
#include "codec_fixture.h"
#include "fixtures/audio_fixtures.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "outside/create.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

class RegisteredModule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        RegisterModule(ProvidersPath());
    }
    void TearDown() override { CoUninitialize(); }

    RegistrySandbox sandbox_;
};

TEST_F(RegisteredModule, CreatedByProgIdItReadsEveryFixture) {
    for (const auto& expected : ExpectedStreams()) {
        const auto codec = outside::CreateAudioCodec();
        ASSERT_EQ(codec->put_OpenOption(VARIANT_TRUE), S_OK);
        com::Bstr path(com::Utf8ToUtf16((FixturesFolder() / expected.file).string()));
        ASSERT_EQ(codec->OpenFile(path.get(), 0, 1), S_OK) << expected.file;
        LONG sampleRate = 0, channels = 0, bitRate = 0, formatTag = -1;
        ASSERT_EQ(codec->get_StreamSampleRate(&sampleRate), S_OK);
        ASSERT_EQ(codec->get_StreamChannels(&channels), S_OK);
        ASSERT_EQ(codec->get_StreamBitRate(&bitRate), S_OK);
        ASSERT_EQ(codec->get_StreamFormatTag(&formatTag), S_OK);
        EXPECT_EQ(sampleRate, expected.sampleRate) << expected.file;
        EXPECT_EQ(channels, expected.channels) << expected.file;
        EXPECT_EQ(bitRate, expected.bitRate) << expected.file;
        EXPECT_EQ(formatTag, expected.formatTag) << expected.file;
        EXPECT_EQ(codec->CloseFile(), S_OK);
    }
}

TEST_F(RegisteredModule, FailuresArriveWithDescriptionAndSource) {
    const auto codec = outside::CreateAudioCodec();
    com::Bstr path(com::Utf8ToUtf16((FixturesFolder() / "bad/text-file.mp3").string()));
    ASSERT_EQ(codec->OpenFile(path.get(), 0, 1), RuntimeErrorStatus(321));
    com::ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
    com::Bstr text;
    ASSERT_EQ(info->GetSource(text.put()), S_OK);
    EXPECT_EQ(text.str(), ProgID_AudioCodecComponent);
    ASSERT_EQ(info->GetDescription(text.put()), S_OK);
    const std::string description = com::Utf16ToUtf8(text.view());
    EXPECT_NE(description.find("text-file.mp3"), std::string::npos) << description;

    EXPECT_EQ(codec->SetMpegEncoding(44100, 350, 2), CTL_E_ILLEGALFUNCTIONCALL);
    EXPECT_NE(LastErrorDescription().find("does not encode 44100 Hz, 2 channels at 350 kbit/s"),
              std::string::npos);
}

TEST_F(RegisteredModule, AnswersEncoderQuestionsLikeTheClassItself) {
    const auto created = outside::CreateAudioCodec();
    const auto direct = NewAudioCodec();
    for (const LONG bitRate : {8, 32, 128, 320, 350}) {
        VARIANT_BOOL viaModule = 1, viaClass = 1;
        ASSERT_EQ(created->SupportsMpegBitRate(44100, bitRate, 2, &viaModule), S_OK);
        ASSERT_EQ(direct->SupportsMpegBitRate(44100, bitRate, 2, &viaClass), S_OK);
        EXPECT_EQ(viaModule, viaClass) << bitRate;
        ASSERT_EQ(created->SupportsOggBitRate(44100, 2, bitRate, 0, 0, &viaModule), S_OK);
        ASSERT_EQ(direct->SupportsOggBitRate(44100, 2, bitRate, 0, 0, &viaClass), S_OK);
        EXPECT_EQ(viaModule, viaClass) << bitRate;
    }
}

} // namespace
} // namespace orv::testing
