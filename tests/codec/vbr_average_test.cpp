// The average of variable MP3 streams that carry no summary, or one that does
// not hold, measured from frames sampled over the file: within 5% of the
// true average, which ffprobe counts over every frame. The files are made
// at test time by sox and lame, long enough that the sample is a small part
// of them, from sound whose rate changes along the file.
#include "codec_fixture.h"
#include "support/temp_folder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

struct VbrCase {
    const char* name;
    const char* sound; // sox effects after "synth"
    const char* rate;  // Hz
    const char* channels;
    const char* lame;               // options
    void (*edit)(std::string& mp3); // of the encoded file, or null
};

void PrintTo(const VbrCase& c, std::ostream* out) {
    *out << c.name;
}

// Every frame's size, by ffprobe, over their number's duration.
double TrueAverage(const fs::path& mp3, LONG sampleRate) {
    std::istringstream sizes(RunTool("ffprobe -v error -select_streams a:0 -show_entries "
                                     "packet=size -of default=nw=1:nk=1 " +
                                     Quoted(mp3)));
    double bytes = 0, frames = 0;
    for (double size = 0; sizes >> size; ++frames)
        bytes += size;
    const double samplesPerFrame = sampleRate >= 32000 ? 1152 : 576;
    return bytes * 8 * sampleRate / (frames * samplesPerFrame);
}

void ZeroXingCounts(std::string& mp3) {
    const auto xing = mp3.find("Xing");
    mp3.replace(xing + 8, 8, std::string(8, '\0'));
}

void XingSaysInfo(std::string& mp3) {
    mp3.replace(mp3.find("Xing"), 4, "Info");
}

void CutToTwoThirds(std::string& mp3) {
    mp3.resize(mp3.size() * 2 / 3);
}

class VbrAverage : public ::testing::TestWithParam<VbrCase> {};

TEST_P(VbrAverage, IsWithinFivePercentOfTheTrueAverage) {
    const VbrCase& c = GetParam();
    const TempFolder folder;
    const fs::path wav = folder.path() / "sound.wav";
    const fs::path mp3 = folder.path() / "sound.mp3";
    RunTool(std::string("sox -R -n -r ") + c.rate + " -c " + c.channels + " -b 16 " + Quoted(wav) +
            " synth " + c.sound);
    RunTool(std::string("lame --quiet ") + c.lame + " " + Quoted(wav) + " " + Quoted(mp3));
    if (c.edit) {
        std::string bytes = FileBytes(mp3);
        c.edit(bytes);
        WriteFileBytes(mp3, bytes);
    }
    const Reading reading = ReadWithNewCodec(mp3);
    ASSERT_EQ(reading.status, S_OK) << reading.error;
    const double truth = TrueAverage(mp3, reading.sampleRate);
    EXPECT_NEAR(reading.bitRate, truth, truth * 0.05);
}

// Sounds whose bit rate changes: a tone sweeping up in pitch beside noise,
// both swelling and fading, and a loud start before a long quiet.
constexpr const char* Sweeping = "40 sine 100-6000 pinknoise tremolo 0.05 90 gain -6";
constexpr const char* LoudThenQuiet = "90 pinknoise fade 0 90 85 gain -3";

const VbrCase VbrAverageCases[] = {
    {.name = "NoSummary",
     .sound = Sweeping,
     .rate = "44100",
     .channels = "2",
     .lame = "-t -V 2",
     .edit = nullptr},
    {.name = "NoSummaryLowRateMono",
     .sound = LoudThenQuiet,
     .rate = "16000",
     .channels = "1",
     .lame = "-t -V 6 -m m",
     .edit = nullptr},
    {.name = "XingOfZeroCounts",
     .sound = Sweeping,
     .rate = "44100",
     .channels = "2",
     .lame = "-V 2",
     .edit = ZeroXingCounts},
    {.name = "VariableStreamSayingInfo",
     .sound = Sweeping,
     .rate = "48000",
     .channels = "2",
     .lame = "-V 4",
     .edit = XingSaysInfo},
    {.name = "XingOfACutFile",
     .sound = Sweeping,
     .rate = "44100",
     .channels = "2",
     .lame = "-V 2",
     .edit = CutToTwoThirds},
};

INSTANTIATE_TEST_SUITE_P(Encoded, VbrAverage, ::testing::ValuesIn(VbrAverageCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace orv::testing
