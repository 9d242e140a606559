// A file that changes between the size check (FileServices.FileSize, whose
// open the codec component's read goes on with) and the read: cut short, it
// gives the answer of the cut file; replaced, that of the whole file that
// was checked. The files are made by the encoders at test time, large enough
// that their answers depend on their size: Ogg Vorbis without a nominal rate
// (an average over its length) and variable MP3 without a summary (an
// average over frames sampled across the file).
#include "codec_fixture.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "outside/file_services.h"
#include "providers/provider_classes.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

class ChangingFile : public ::testing::Test {
protected:
    // Four seconds of noise, which no encoder makes small.
    fs::path Noise() {
        const fs::path wav = folder.path() / "noise.wav";
        RunTool("sox -R -n -r 44100 -c 2 -b 16 " + Quoted(wav) + " synth 4 whitenoise gain -3");
        return wav;
    }
    fs::path OggWithoutNominalRate() {
        const fs::path ogg = folder.path() / "noise.ogg";
        RunTool("oggenc --quiet --serial 1 -q 6 " + Quoted(Noise()) + " -o " + Quoted(ogg));
        std::string bytes = FileBytes(ogg);
        bytes.replace(bytes.find("\x01vorbis") + 20, 4, Le32(0));
        ResealOggPage(bytes, 0);
        WriteFileBytes(ogg, bytes);
        return ogg;
    }
    fs::path VariableMp3WithoutSummary() {
        const fs::path mp3 = folder.path() / "noise.mp3";
        RunTool("lame --quiet -t -V 2 " + Quoted(Noise()) + " " + Quoted(mp3));
        return mp3;
    }

    static void CheckSize(const fs::path& file) {
        com::ComPtr<IFileServices> files;
        EXPECT_EQ(providers::CreateFileServices(IID_IFileServices, files.put_void()), S_OK);
        com::Bstr path(com::Utf8ToUtf16(file.string()));
        DOUBLE size = 0;
        EXPECT_EQ(files->FileSize(path.get(), &size), S_OK);
        EXPECT_GT(size, 0);
    }

    // Reads the file as the library does, changing it after the size check.
    template <class Change>
    Reading ReadChangedAfterTheSizeCheck(const fs::path& file, Change change) {
        CheckSize(file);
        change();
        return ReadWithNewCodec(file);
    }

    TempFolder folder;
};

TEST_F(ChangingFile, CutAfterTheSizeCheckGivesTheCutFilesAnswer) {
    for (const fs::path& file : {OggWithoutNominalRate(), VariableMp3WithoutSummary()}) {
        SCOPED_TRACE(file.filename().string());
        const Reading whole = ReadWithNewCodec(file);
        ASSERT_EQ(whole.status, S_OK) << whole.error;
        const std::string bytes = FileBytes(file);
        const std::string cut = bytes.substr(0, bytes.size() * 6 / 10);
        const fs::path copy = folder.path() / ("cut " + file.filename().string());
        WriteFileBytes(copy, cut);
        const Reading ofTheCutFile = ReadWithNewCodec(copy);
        ASSERT_EQ(ofTheCutFile.status, S_OK) << ofTheCutFile.error;
        ASSERT_NE(ofTheCutFile.bitRate, whole.bitRate) << "the cut must change the answer";

        const Reading read =
            ReadChangedAfterTheSizeCheck(file, [&] { fs::resize_file(file, cut.size()); });
        EXPECT_EQ(read, ofTheCutFile);
    }
}

TEST_F(ChangingFile, ReplacedAfterTheSizeCheckGivesTheCheckedFilesAnswer) {
    const fs::path file = OggWithoutNominalRate();
    const Reading whole = ReadWithNewCodec(file);
    const fs::path other = folder.path() / "other.mp3";
    fs::copy_file(VariableMp3WithoutSummary(), other);
    const Reading read = ReadChangedAfterTheSizeCheck(file, [&] { fs::rename(other, file); });
    EXPECT_EQ(read, whole);
    EXPECT_NE(ReadWithNewCodec(file), whole) << "the new file is another";
}

TEST_F(ChangingFile, ASizeCheckOnAnotherThreadServesNoRead) {
    const fs::path file = OggWithoutNominalRate();
    const fs::path other = folder.path() / "other.mp3";
    fs::copy_file(VariableMp3WithoutSummary(), other);
    std::thread([&] { CheckSize(file); }).join();
    fs::rename(other, file);
    EXPECT_EQ(ReadWithNewCodec(file).formatTag, 0x55) << "the file as it is now, an MP3";
}

TEST_F(ChangingFile, TheSizeChecksOpenServesOnlyItsOwnPath) {
    const fs::path checked = OggWithoutNominalRate();
    const fs::path other = VariableMp3WithoutSummary();
    const Reading read =
        ReadChangedAfterTheSizeCheck(checked, [&] { fs::resize_file(checked, 100); });
    const Reading otherRead = ReadWithNewCodec(other);
    EXPECT_EQ(otherRead.formatTag, 0x55) << "a read of another path opens that path";
    EXPECT_EQ(read.status, InvalidFileFormat) << "the checked path, cut to 100 bytes";
}

} // namespace
} // namespace orv::testing
