// Files the component cannot read: each fails OpenFile with a status and a
// description that names the file and the fault, and leaves nothing open.
#include "codec_fixture.h"
#include "fixtures/audio_fixtures.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "support/temp_folder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

constexpr HRESULT InvalidFileFormat = RuntimeErrorStatus(321);

struct BadFile {
    const char* name;
    const char* file; // under the fixtures folder
    HRESULT status;
    const char* fault; // part of the description
};

void PrintTo(const BadFile& bad, std::ostream* out) {
    *out << bad.name;
}

void ExpectOpenFails(const std::string& utf8Path, HRESULT status, const std::string& fault) {
    auto codec = NewAudioCodec();
    com::Bstr path(com::Utf8ToUtf16(utf8Path));
    EXPECT_EQ(codec->OpenFile(path.get(), 0, 1), status);
    const std::string description = LastErrorDescription();
    EXPECT_NE(description.find(fault), std::string::npos) << description;
    EXPECT_NE(description.find(fs::path(utf8Path).filename().string()), std::string::npos)
        << description;

    VARIANT_BOOL open = VARIANT_TRUE;
    ASSERT_EQ(codec->get_IsOpen(&open), S_OK);
    EXPECT_EQ(open, VARIANT_FALSE);
    LONG value = -1;
    EXPECT_EQ(codec->get_StreamBitRate(&value), CTL_E_ILLEGALFUNCTIONCALL);
    EXPECT_EQ(value, 0);
}

class UnreadableFixture : public ::testing::TestWithParam<BadFile> {};

TEST_P(UnreadableFixture, FailsToOpenWithAClearError) {
    const BadFile& bad = GetParam();
    ExpectOpenFails((FixturesFolder() / bad.file).string(), bad.status, bad.fault);
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, UnreadableFixture,
    ::testing::Values(
        BadFile{"EmptyMp3", "bad/empty.mp3", InvalidFileFormat, "empty"},
        BadFile{"EmptyWav", "bad/empty.wav", InvalidFileFormat, "empty"},
        BadFile{"TextNamedMp3", "bad/text-file.mp3", InvalidFileFormat, "content is none of"},
        BadFile{"CutInsideId3v2Tag", "bad/truncated-inside-id3v2.mp3", InvalidFileFormat, "MPEG"},
        BadFile{"Id3v2TagWithoutFrames", "bad/id3v2-without-audio.mp3", InvalidFileFormat, "MPEG"},
        BadFile{"WavCutInsideFmt", "bad/truncated-inside-fmt.wav", InvalidFileFormat, ""},
        BadFile{"WavWithZeroChannelsAndRate", "bad/corrupt-fmt.wav", InvalidFileFormat,
                "fmt chunk"},
        BadFile{"OggCutInsideFirstPage", "bad/truncated-first-page.ogg", InvalidFileFormat, ""},
        BadFile{"WmaCutInsideHeader", "bad/truncated-header.wma", InvalidFileFormat, ""},
        BadFile{"Missing", "no such file.mp3", CTL_E_FILENOTFOUND, "No such file"},
        BadFile{"MissingFolder", "no such folder/tone.mp3", CTL_E_FILENOTFOUND, "No such file"},
        BadFile{"Folder", "bad", CTL_E_PATHFILEACCESSERROR, "folder"}),
    [](const auto& test) { return std::string(test.param.name); });

class TemporaryFolder : public ::testing::Test {
protected:
    TempFolder temp_;
    const fs::path& folder_ = temp_.path();
};

TEST_F(TemporaryFolder, AFileWithoutReadPermissionFailsWithAnAccessError) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    const fs::path file = folder_ / "locked.mp3";
    fs::copy_file(FixturesFolder() / "cbr-44100-stereo-128.mp3", file);
    fs::permissions(file, fs::perms::none);
    ExpectOpenFails(file.string(), CTL_E_PATHFILEACCESSERROR, "Permission denied");
}

TEST_F(TemporaryFolder, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
    const fs::path pipe = folder_ / "pipe.mp3";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ExpectOpenFails(pipe.string(), CTL_E_PATHFILEACCESSERROR, "not a regular file");
}

TEST_F(TemporaryFolder, APathIsUsedAsItIsWrittenNeverThroughAShell) {
    // A shell would expand these; the file system takes them literally.
    const fs::path file = folder_ / "$(touch injected) `x` *.mp3";
    fs::copy_file(FixturesFolder() / "cbr-44100-stereo-128.mp3", file);
    auto codec = NewAudioCodec();
    com::Bstr path(com::Utf8ToUtf16(file.string()));
    EXPECT_EQ(codec->OpenFile(path.get(), 0, 1), S_OK) << LastErrorDescription();
    EXPECT_FALSE(fs::exists(folder_ / "injected"));
    EXPECT_FALSE(fs::exists("injected"));
}

TEST(BadPaths, APathWithANulCharacterIsRefusedNotCutShort) {
    // Cut at the NUL the path would name a readable fixture.
    const std::u16string readable =
        com::Utf8ToUtf16((FixturesFolder() / "pcm-8000-mono.wav").string());
    auto codec = NewAudioCodec();
    com::Bstr path(readable + std::u16string(1, u'\0') + u".mp3");
    EXPECT_EQ(codec->OpenFile(path.get(), 0, 1), RuntimeErrorStatus(52));
    EXPECT_NE(LastErrorDescription().find("NUL"), std::string::npos);
}

TEST(BadPaths, AnEmptyOrNullPathIsAMissingFile) {
    auto codec = NewAudioCodec();
    com::Bstr empty(u"");
    EXPECT_EQ(codec->OpenFile(empty.get(), 0, 1), CTL_E_FILENOTFOUND);
    EXPECT_EQ(codec->OpenFile(nullptr, 0, 1), CTL_E_FILENOTFOUND);
}

} // namespace
} // namespace orv::testing
