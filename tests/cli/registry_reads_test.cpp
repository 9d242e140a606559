// The registry file is read once by a process that describes many files, and
// not again while it stays as it was: every later lookup is a stat, which
// system call tracing shows.
#include "fixtures/audio_fixtures.h"
#include "host_fixture.h"
#include "orvcom/registry.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* Tracer = "/usr/bin/strace";

// The traced calls that name the registry file.
int CallsNaming(const fs::path& trace, const std::string& call) {
    const std::string registry = "\"" + com::registry::FilePath().string() + "\"";
    std::ifstream in(trace);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        count +=
            line.find(call + "(") != std::string::npos && line.find(registry) != std::string::npos;
    return count;
}

// Right after `orvane register` and once the file has been still for
// seconds alike: a file changed a moment ago costs no more.
TEST_F(RegisteredHost, DescribingManyFilesReadsTheRegistryOnce) {
    if (!fs::exists(Tracer) ||
        RunOrvane({"-o", "/dev/null", "true"}, ProcessOptions().runningInstead(Tracer))
                .exitStatus != 0)
        GTEST_SKIP() << "no system call tracer that may trace here";
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled" : "right after registering");
        if (settled)
            std::this_thread::sleep_for(std::chrono::seconds(3));
        const fs::path trace = scratch() / "trace";
        std::vector<std::string> arguments = {
            "-f",      "-e",           "trace=open,openat,stat,newfstatat,statx",
            "-o",      trace.string(), OrvanePath().string(),
            "describe"};
        for (const char* name :
             {"pcm-44100-stereo.wav", "ima-22050-mono.wav", "cbr-44100-stereo-128.mp3",
              "ogg-44100-stereo-128.ogg", "mp2-44100-stereo-192.mp2"})
            arguments.push_back((FixturesFolder() / name).string());
        const ProcessResult result = RunOrvane(arguments, ProcessOptions().runningInstead(Tracer));
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(CallsNaming(trace, "openat") + CallsNaming(trace, "open"), 1);
        EXPECT_GE(CallsNaming(trace, "newfstatat") + CallsNaming(trace, "stat") +
                      CallsNaming(trace, "statx"),
                  5)
            << "each file's lookups still look at the file";
    }
}

} // namespace
} // namespace orv::testing
