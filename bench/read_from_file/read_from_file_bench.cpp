// A thousand audio files (copies of the fixtures) read with ReadFromAudioFile
// in this process, beside mediainfo and ffprobe reading the same files as
// subprocesses (argv, no shell): mediainfo once over the whole list, ffprobe
// once per file since it takes one input. The ratios are printed at the end.
// Also the cost of a first and of a repeated encoder question.
#include "fixtures/audio_fixtures.h"
#include "format/audio_format.h"
#include "orvcom/text.h"
#include "outside/create.h"
#include "providers/provider_classes.h"
#include "support/registry_sandbox.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace orv;

constexpr int FileCount = 1000;

// The temporary registry and the thousand copies, for the whole run.
struct Workload {
    testing::RegistrySandbox sandbox;
    testing::StandIn fileServices{ProgID_FileServices, CLSID_FileServices,
                                  providers::CreateFileServices};
    testing::StandIn codec{ProgID_AudioCodecComponent, CLSID_AudioCodecComponent,
                           providers::CreateAudioCodecComponent};
    std::vector<std::string> files;
    std::vector<std::u16string> utf16Files;

    Workload() {
        const auto fixtures = testing::ExpectedStreams();
        const fs::path folder = sandbox.folder() / "audio";
        fs::create_directories(folder);
        for (int i = 0; i < FileCount; ++i) {
            const auto& fixture = fixtures[i % fixtures.size()];
            const fs::path copy = folder / (std::to_string(i) + " " + fixture.file);
            fs::copy_file(testing::FixturesFolder() / fixture.file, copy);
            files.push_back(copy.string());
            utf16Files.push_back(com::Utf8ToUtf16(copy.string()));
        }
    }
};

Workload& Files() {
    static Workload workload;
    return workload;
}

// Runs argv to its end with its output discarded; false when it fails.
bool Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void ReadFromAudioFile(benchmark::State& state) {
    auto& workload = Files();
    format::AudioFormat format(nullptr, nullptr);
    for (auto _ : state)
        for (const auto& file : workload.utf16Files)
            if (!format.ReadFromAudioFile(file)) {
                state.SkipWithError("a fixture copy did not read");
                return;
            }
    state.SetItemsProcessed(state.iterations() * FileCount);
}

void Mediainfo(benchmark::State& state) {
    std::vector<std::string> command{"mediainfo",
                                     "--Inform=Audio;%SamplingRate% %Channels% %BitRate%\\n"};
    command.insert(command.end(), Files().files.begin(), Files().files.end());
    for (auto _ : state)
        if (!Run(command)) {
            state.SkipWithError("mediainfo failed or is not installed");
            return;
        }
    state.SetItemsProcessed(state.iterations() * FileCount);
}

void Ffprobe(benchmark::State& state) {
    std::vector<std::string> command{"ffprobe",
                                     "-v",
                                     "error",
                                     "-select_streams",
                                     "a:0",
                                     "-show_entries",
                                     "stream=sample_rate,channels,bit_rate",
                                     "-of",
                                     "csv",
                                     ""};
    for (auto _ : state)
        for (const auto& file : Files().files) {
            command.back() = file;
            if (!Run(command)) {
                state.SkipWithError("ffprobe failed or is not installed");
                return;
            }
        }
    state.SetItemsProcessed(state.iterations() * FileCount);
}

BENCHMARK(ReadFromAudioFile)->Unit(benchmark::kMillisecond);
// Their work happens in child processes, so only the wall-clock time counts.
BENCHMARK(Mediainfo)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(Ffprobe)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Encoder questions through the component. A first question needs a setting
// never asked before in the process: the sample rate counts up from 44101 Hz,
// which the Vorbis encoder accepts and the MP3 encoder refuses only after a
// full setup, as it does for every question.
std::atomic<LONG> unaskedRate{44101};

com::ComPtr<IAudioCodecComponent> NewCodec() {
    com::ComPtr<IAudioCodecComponent> codec;
    providers::CreateAudioCodecComponent(IID_IAudioCodecComponent, codec.put_void());
    return codec;
}

void FirstMpegQuestion(benchmark::State& state) {
    auto codec = NewCodec();
    VARIANT_BOOL answer = 0;
    for (auto _ : state)
        codec->SupportsMpegBitRate(unaskedRate++, 128, 2, &answer);
}

void FirstOggQuestion(benchmark::State& state) {
    auto codec = NewCodec();
    VARIANT_BOOL answer = 0;
    for (auto _ : state)
        codec->SupportsOggBitRate(unaskedRate++, 2, 128, 0, 0, &answer);
}

void RepeatedMpegQuestion(benchmark::State& state) {
    auto codec = NewCodec();
    VARIANT_BOOL answer = 0;
    codec->SupportsMpegBitRate(44100, 128, 2, &answer);
    for (auto _ : state) {
        codec->SupportsMpegBitRate(44100, 128, 2, &answer);
        benchmark::DoNotOptimize(answer);
    }
}

void RepeatedOggQuestion(benchmark::State& state) {
    auto codec = NewCodec();
    VARIANT_BOOL answer = 0;
    codec->SupportsOggBitRate(44100, 2, 128, 0, 0, &answer);
    for (auto _ : state) {
        codec->SupportsOggBitRate(44100, 2, 128, 0, 0, &answer);
        benchmark::DoNotOptimize(answer);
    }
}

// Few enough that the rates stay near 44.1 kHz, where the answers are yes.
BENCHMARK(FirstMpegQuestion)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(FirstOggQuestion)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(RepeatedMpegQuestion)->Unit(benchmark::kNanosecond);
BENCHMARK(RepeatedOggQuestion)->Unit(benchmark::kNanosecond)->Threads(1)->Threads(8);

// Keeps each run's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (!run.error_occurred)
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        const auto ours = seconds_.find("ReadFromAudioFile");
        if (ours == seconds_.end())
            return;
        for (const auto& [name, seconds] : seconds_)
            if (name.starts_with("Mediainfo") || name.starts_with("Ffprobe"))
                std::printf("%s takes %.1f times as long as ReadFromAudioFile for %d files\n",
                            name.c_str(), seconds / ours->second, FileCount);
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
}
