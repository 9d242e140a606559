// ReadFromAudioFile through _CAudioFormat over the real fixtures with the
// real codec component: every value it writes, the Edited events in order,
// and the inputs that give False without changing anything.
#include "fixtures/audio_fixtures.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "read_fixture.h"
#include "thrown_exceptions.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

// A new object holds WAV, 44100 Hz, stereo, PCM; its BitRate is derived from
// the PCM byte rate: 176400 * 8 / 1024 = 1378.125.
const HostValues Fresh{.formatType = ft_WAV,
                       .sampleRate = 44100,
                       .channels = 2,
                       .bitRate = 1378,
                       .wavFormatTag = PCM,
                       .wmaProfile = 0,
                       .bitsPerSample = 16};

struct ReadCase {
    const char* name;
    const char* file;
    HostValues after;
    int events; // one per property whose value changes
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadingAFixture : public ReadFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadingAFixture, WritesTheFileFormatThroughTheWriters) {
    const ReadCase& c = GetParam();
    ASSERT_EQ(Values(), Fresh);
    ASSERT_TRUE(ReadFixtureFile(c.file));
    EXPECT_EQ(Values(), c.after);
    EXPECT_EQ(Edited(), VARIANT_TRUE);
    ASSERT_EQ(events.size(), static_cast<std::size_t>(c.events));
    EXPECT_EQ(events.back(), c.after);
}

// The values a file gives, kbit/s rounded half to even from bits per second.
// For WAV, a changing Channels or SampleRate derives BitRate again from the
// PCM byte rate with 1024 bits to the kilobit, using the format tag held
// before the file's tag is written.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadingAFixture,
    ::testing::Values(
        ReadCase{"Mp3Cbr",
                 "cbr-44100-stereo-128.mp3",
                 {.formatType = ft_MP3,
                  .sampleRate = 44100,
                  .channels = 2,
                  .bitRate = 128,
                  .wavFormatTag = PCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 2},
        ReadCase{"Mp3UpperCaseExtensionWithSpaces",
                 "cbr 22050 mono 32.MP3",
                 {.formatType = ft_MP3,
                  .sampleRate = 22050,
                  .channels = 1,
                  .bitRate = 32,
                  .wavFormatTag = PCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 4},
        // 108642 bit/s on average.
        ReadCase{"Mp3Vbr",
                 "vbr-44100-stereo-v2.mp3",
                 {.formatType = ft_MP3,
                  .sampleRate = 44100,
                  .channels = 2,
                  .bitRate = 109,
                  .wavFormatTag = PCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 2},
        ReadCase{"Mp3BehindLargeId3v2Tag",
                 "big-id3v2-picture 96.mp3",
                 {.formatType = ft_MP3,
                  .sampleRate = 44100,
                  .channels = 2,
                  .bitRate = 96,
                  .wavFormatTag = PCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 2},
        ReadCase{"Mp2",
                 "mp2 24000 stereo 96.MP2",
                 {.formatType = ft_MP2,
                  .sampleRate = 24000,
                  .channels = 2,
                  .bitRate = 96,
                  .wavFormatTag = PCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 3},
        ReadCase{"OggNonAsciiName",
                 "Ögg Vörbis q0 – 48000.ogg",
                 {.formatType = ft_OGG,
                  .sampleRate = 48000,
                  .channels = 2,
                  .bitRate = 64,
                  .wavFormatTag = PCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 3},
        ReadCase{"Wma",
                 "wma 22050 mono 32.WMA",
                 {.formatType = ft_WMA,
                  .sampleRate = 22050,
                  .channels = 1,
                  .bitRate = 32,
                  .wavFormatTag = PCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 4},
        // 1411200 bit/s gives 1411; Channels and SampleRate do not change, so it stays.
        ReadCase{"WavPcmKeepsTheFileBitRate",
                 "pcm-44100-stereo.wav",
                 {.formatType = ft_WAV,
                  .sampleRate = 44100,
                  .channels = 2,
                  .bitRate = 1411,
                  .wavFormatTag = PCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 1},
        // 128 from the file, then 88200 * 8 / 1024 = 689.06 for mono and
        // 16000 * 8 / 1024 = 125 for 8000 Hz.
        ReadCase{"WavPcmDerivesAgain",
                 "pcm-8000-mono.wav",
                 {.formatType = ft_WAV,
                  .sampleRate = 8000,
                  .channels = 1,
                  .bitRate = 125,
                  .wavFormatTag = PCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 3},
        // 357688 bit/s gives 358; the tag comes last.
        ReadCase{"WavImaAdpcmMixedCaseExtension",
                 "ima-44100-stereo.WaV",
                 {.formatType = ft_WAV,
                  .sampleRate = 44100,
                  .channels = 2,
                  .bitRate = 358,
                  .wavFormatTag = IMA_ADPCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 2},
        // 22050 Hz mono PCM: 44100 * 8 / 1024 = 344.53.
        ReadCase{"WavImaAdpcmDerivesFromPcm",
                 "ima-22050-mono.wav",
                 {.formatType = ft_WAV,
                  .sampleRate = 22050,
                  .channels = 1,
                  .bitRate = 345,
                  .wavFormatTag = IMA_ADPCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 4},
        // The name decides the type, the content every other value.
        ReadCase{"Mp3ContentNamedWav",
                 "mp3-content-named.wav",
                 {.formatType = ft_WAV,
                  .sampleRate = 44100,
                  .channels = 2,
                  .bitRate = 128,
                  .wavFormatTag = 85,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 2},
        ReadCase{"OggContentNamedMp3",
                 "ogg-content-named.mp3",
                 {.formatType = ft_MP3,
                  .sampleRate = 44100,
                  .channels = 2,
                  .bitRate = 128,
                  .wavFormatTag = PCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 2},
        ReadCase{"NoExtension",
                 "wav content without extension",
                 {.formatType = FT_NONE,
                  .sampleRate = 8000,
                  .channels = 1,
                  .bitRate = 128,
                  .wavFormatTag = PCM,
                  .wmaProfile = 0,
                  .bitsPerSample = 16,
                  .edited = VARIANT_TRUE},
                 4}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ReadFixture, EventsComeOnePerChangedPropertyInTheOrderOfTheWrites) {
    ASSERT_TRUE(ReadFixtureFile("cbr 22050 mono 32.MP3"));
    ASSERT_EQ(events.size(), 4u);
    const HostValues afterType{.formatType = ft_MP3,
                               .sampleRate = 44100,
                               .channels = 2,
                               .bitRate = 1378,
                               .wavFormatTag = PCM,
                               .wmaProfile = 0,
                               .bitsPerSample = 16,
                               .edited = VARIANT_TRUE};
    const HostValues afterBitRate{.formatType = ft_MP3,
                                  .sampleRate = 44100,
                                  .channels = 2,
                                  .bitRate = 32,
                                  .wavFormatTag = PCM,
                                  .wmaProfile = 0,
                                  .bitsPerSample = 16,
                                  .edited = VARIANT_TRUE};
    const HostValues afterChannels{.formatType = ft_MP3,
                                   .sampleRate = 44100,
                                   .channels = 1,
                                   .bitRate = 32,
                                   .wavFormatTag = PCM,
                                   .wmaProfile = 0,
                                   .bitsPerSample = 16,
                                   .edited = VARIANT_TRUE};
    const HostValues afterSampleRate{.formatType = ft_MP3,
                                     .sampleRate = 22050,
                                     .channels = 1,
                                     .bitRate = 32,
                                     .wavFormatTag = PCM,
                                     .wmaProfile = 0,
                                     .bitsPerSample = 16,
                                     .edited = VARIANT_TRUE};
    EXPECT_EQ(events[0], afterType);
    EXPECT_EQ(events[1], afterBitRate);
    EXPECT_EQ(events[2], afterChannels);
    EXPECT_EQ(events[3], afterSampleRate);
}

TEST_F(ReadFixture, InhibitedEventsStayQuietButTheValuesAreWritten) {
    ASSERT_EQ(format->put_InhibitEvents(VARIANT_TRUE), S_OK);
    ASSERT_TRUE(ReadFixtureFile("cbr 22050 mono 32.MP3"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Values(), (HostValues{.formatType = ft_MP3,
                                    .sampleRate = 22050,
                                    .channels = 1,
                                    .bitRate = 32,
                                    .wavFormatTag = PCM,
                                    .wmaProfile = 0,
                                    .bitsPerSample = 16,
                                    .edited = VARIANT_TRUE}));
    EXPECT_EQ(Edited(), VARIANT_TRUE);
}

TEST_F(ReadFixture, ReadingTheSameFileTwiceChangesNothingTheSecondTime) {
    ASSERT_TRUE(ReadFixtureFile("cbr-44100-stereo-128.mp3"));
    const auto values = Values();
    events.clear();
    ASSERT_TRUE(ReadFixtureFile("cbr-44100-stereo-128.mp3"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Values(), values);
}

struct Unreadable {
    const char* name;
    const char* file;
};

void PrintTo(const Unreadable& u, std::ostream* out) {
    *out << u.name;
}

class UnreadableInput : public ReadFixture, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableInput, GivesFalseAndChangesNothing) {
    ASSERT_EQ(format->put_Edited(VARIANT_FALSE), S_OK);
    events.clear();
    EXPECT_FALSE(ReadFixtureFile(GetParam().file));
    EXPECT_EQ(Values(), Fresh);
    EXPECT_EQ(Edited(), VARIANT_FALSE);
    EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, UnreadableInput,
    ::testing::Values(Unreadable{"Missing", "no such file.mp3"},
                      Unreadable{"Empty", "bad/empty.wav"}, Unreadable{"Folder", "bad"},
                      Unreadable{"TextNamedMp3", "bad/text-file.mp3"},
                      Unreadable{"CutInsideId3v2Tag", "bad/truncated-inside-id3v2.mp3"},
                      Unreadable{"Id3v2TagWithoutFrames", "bad/id3v2-without-audio.mp3"},
                      Unreadable{"WavCutInsideFmt", "bad/truncated-inside-fmt.wav"},
                      Unreadable{"WavWithZeroChannels", "bad/corrupt-fmt.wav"},
                      Unreadable{"OggCutInsideFirstPage", "bad/truncated-first-page.ogg"},
                      Unreadable{"WmaCutInsideHeader", "bad/truncated-header.wma"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ReadFixture, AFileWithoutReadPermissionGivesFalse) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    const fs::path file = sandbox.folder() / "locked.mp3";
    fs::copy_file(FixturesFolder() / "cbr-44100-stereo-128.mp3", file);
    fs::permissions(file, fs::perms::none);
    EXPECT_FALSE(ReadPath(com::Utf8ToUtf16(file.string())));
    EXPECT_EQ(Values(), Fresh);
}

// A host names a file whose name is not UTF-8 by its bytes as U+DC80 to
// U+DCFF; the file is the one of those bytes, and its extension still counts.
TEST_F(ReadFixture, ANameThatIsNotUtf8IsReadByItsEscapedBytes) {
    const fs::path file = sandbox.folder() / "caf\xE9 \xFF.MP3";
    fs::copy_file(FixturesFolder() / "cbr 22050 mono 32.MP3", file);
    const std::u16string escaped =
        com::Utf8ToUtf16(sandbox.folder().string()) + u"/caf\xDCE9 \xDCFF.MP3";
    ASSERT_TRUE(ReadPath(escaped));
    EXPECT_EQ(Values(), (HostValues{.formatType = ft_MP3,
                                    .sampleRate = 22050,
                                    .channels = 1,
                                    .bitRate = 32,
                                    .wavFormatTag = PCM,
                                    .wmaProfile = 0,
                                    .bitsPerSample = 16,
                                    .edited = VARIANT_TRUE}));
    // The text with U+FFFD in their place names no file.
    EXPECT_FALSE(ReadPath(com::Utf8ToUtf16(file.string())));
}

TEST_F(ReadFixture, ANamedPipeGivesFalseWithoutWaiting) {
    const fs::path pipe = sandbox.folder() / "pipe.wav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ReadPath(com::Utf8ToUtf16(pipe.string())));
    EXPECT_EQ(Values(), Fresh);
}

TEST_F(ReadFixture, AFalseResultLeavesNoErrorInformationBehind) {
    ASSERT_FALSE(ReadFixtureFile("bad/text-file.mp3"));
    com::ComPtr<IErrorInfo> info;
    EXPECT_EQ(GetErrorInfo(0, info.put()), S_FALSE);
}

// A WMA file names no profile, so the format it gives has the profile number
// 0, which the profile component refuses: the host sees the component's
// reason, and nothing on the way raises an exception to get it there.
TEST_F(ReadFixture, AWmaFileDescribesAsTheProfileComponentRefusesProfileZero) {
    ASSERT_TRUE(ReadFixtureFile("wma-44100-stereo-128.wma"));
    const long thrownBefore = ThrownExceptions();
    for (int read = 0; read < 2; ++read) {
        com::Bstr description;
        EXPECT_EQ(format->get_description(description.put()), CTL_E_ILLEGALFUNCTIONCALL);
        EXPECT_EQ(description.get(), nullptr);
        EXPECT_THAT(LastErrorDescription(), ::testing::HasSubstr("there is no profile 0"));
        LONG bytesPerSecond = -1;
        EXPECT_EQ(format->get_BytesPerSecond(&bytesPerSecond), CTL_E_ILLEGALFUNCTIONCALL);
        EXPECT_EQ(bytesPerSecond, 0);
        EXPECT_THAT(LastErrorDescription(), ::testing::HasSubstr("there is no profile 0"));
    }
    EXPECT_EQ(ThrownExceptions(), thrownBefore);
}

} // namespace
} // namespace orv::testing
