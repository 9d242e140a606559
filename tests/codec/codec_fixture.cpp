/*
 * Builds what the codec tests run on: codec components, RIFF chunk bytes, the output of shell
 * commands, and a read of one file reduced to a status and four numbers. For a crafted file, the
 * case's own function first writes it into a temporary folder and returns the expected values. A
 * forked child then opens it with a new component and sends the result back through a pipe, and
 * the parent compares. The fork keeps a hang, a crash or memory growth out of the test process.
 */
#include "codec_fixture.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "providers/provider_classes.h"
#include "support/temp_folder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::testing {

com::ComPtr<IAudioCodecComponent> NewAudioCodec() {
    com::ComPtr<IAudioCodecComponent> codec;
    if (FAILED(providers::CreateAudioCodecComponent(IID_IAudioCodecComponent, codec.put_void())) ||
        !codec)
        throw std::runtime_error("cannot create the audio codec component");
    return codec;
}

// The claimed size is written as given and not compared with the data, so a header can promise 4
// GB over four bytes. No pad byte follows data of odd length.
std::string Chunk(std::string_view name, std::uint32_t claimedSize, std::string_view data) {
    return std::string(name) + Le32(claimedSize) + std::string(data);
}

std::string RunTool(const std::string& commandLine) {
    FILE* output = ::popen((commandLine + " 2>/dev/null").c_str(), "r");
    if (!output)
        throw std::runtime_error("cannot run " + commandLine);
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, output)) > 0;)
        text.append(buffer, got);
    if (::pclose(output) != 0)
        throw std::runtime_error("failed: " + commandLine);
    return text;
}

// Inside single quotes the shell interprets nothing. A quote in the path closes the string, adds
// an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (const char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void PrintTo(const Reading& r, std::ostream* out) {
    *out << "status 0x" << std::hex << static_cast<unsigned long>(r.status) << std::dec << ", "
         << r.sampleRate << " Hz, " << r.channels << " channels, " << r.bitRate << " bit/s, tag "
         << r.formatTag << (r.error.empty() ? "" : ", ") << r.error;
}

Reading ReadWithNewCodec(const std::filesystem::path& file) {
    Reading reading;
    auto codec = NewAudioCodec();
    com::Bstr path(com::Utf8ToUtf16(file.string()));
    reading.status = codec->OpenFile(path.get(), 0, 1);
    // A failed open leaves the numbers at 0 and the tag at -1, the values that Refused expects.
    if (FAILED(reading.status)) {
        reading.error = LastErrorDescription();
        return reading;
    }
    codec->get_StreamSampleRate(&reading.sampleRate);
    codec->get_StreamChannels(&reading.channels);
    codec->get_StreamBitRate(&reading.bitRate);
    codec->get_StreamFormatTag(&reading.formatTag);
    return reading;
}

namespace {

constexpr long MaxGrowthKiB = 64 * 1024;
// Thousands of times what a bounded read takes, even under valgrind.
constexpr unsigned int AlarmSeconds = 10;

struct Outcome {
    HRESULT status = E_FAIL;
    LONG sampleRate = 0, channels = 0, bitRate = 0, formatTag = -1;
    LONG growthKiB = 0; // all fields 32 bits: no padding bytes cross the pipe uninitialised
};

// Opens the file with a new component in a child process; nullopt when the
// child did not finish.
std::optional<Outcome> ReadInChild(const std::filesystem::path& file) {
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(AlarmSeconds);
        // ru_maxrss is a peak, in KiB on Linux, so the difference is how far the read pushed the
        // peak up, not what it still holds afterwards.
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        const Reading reading = ReadWithNewCodec(file);
        ::getrusage(RUSAGE_SELF, &after);
        const Outcome outcome{.status = reading.status,
                              .sampleRate = reading.sampleRate,
                              .channels = reading.channels,
                              .bitRate = reading.bitRate,
                              .formatTag = reading.formatTag,
                              .growthKiB = static_cast<LONG>(after.ru_maxrss - before.ru_maxrss)};
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or be written a second time.
        const bool sent = ::write(channel[1], &outcome, sizeof outcome) == sizeof outcome;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    Outcome outcome;
    // The parent's write end is closed by now, so a child killed by the alarm gives end of file
    // here instead of an endless wait.
    const bool received = ::read(channel[0], &outcome, sizeof outcome) == sizeof outcome;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return outcome;
}

} // namespace

void ExpectCraftedReading(const CraftedFile& crafted) {
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "crafted";
    const Expected expected = crafted.make(file);
    const auto outcome = ReadInChild(file);
    ASSERT_TRUE(outcome) << "the read did not finish within " << AlarmSeconds << " s";
    EXPECT_EQ(outcome->status, expected.status);
    EXPECT_EQ(outcome->sampleRate, expected.sampleRate);
    EXPECT_EQ(outcome->channels, expected.channels);
    EXPECT_EQ(outcome->bitRate, expected.bitRate);
    EXPECT_EQ(outcome->formatTag, expected.formatTag);
    EXPECT_LT(outcome->growthKiB, MaxGrowthKiB);
}

} // namespace orv::testing
