// A thousand audio files (copies of the fixtures) read with ReadFromAudioFile
// in this process, and the cost of a first and of a repeated encoder
// question. bench/compare-readers sets whole processes side by side.
#include "fixtures/audio_fixtures.h"
#include "format/audio_format.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "outside/create.h"
#include "providers/provider_classes.h"
#include "support/registry_sandbox.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <vector>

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
    std::vector<com::Bstr> files;

    Workload() {
        const auto fixtures = testing::ExpectedStreams();
        const fs::path folder = sandbox.folder() / "audio";
        fs::create_directories(folder);
        for (int i = 0; i < FileCount; ++i) {
            const auto& fixture = fixtures[i % fixtures.size()];
            const fs::path copy = folder / (std::to_string(i) + " " + fixture.file);
            fs::copy_file(testing::FixturesFolder() / fixture.file, copy);
            files.emplace_back(com::Utf8ToUtf16(copy.string()));
        }
    }
};

Workload& Files() {
    static Workload workload;
    return workload;
}

void ReadFromAudioFile(benchmark::State& state) {
    auto& workload = Files();
    format::AudioFormat format(nullptr, nullptr);
    for (auto _ : state)
        for (const auto& file : workload.files)
            if (!format.ReadFromAudioFile(file.get())) {
                state.SkipWithError("a fixture copy did not read");
                return;
            }
    state.SetItemsProcessed(state.iterations() * FileCount);
}

BENCHMARK(ReadFromAudioFile)->Unit(benchmark::kMillisecond);

// Encoder questions through the component. A first question needs a setting
// never asked before in the process: the sample rate counts up from 44101 Hz,
// which the Vorbis encoder accepts and the MP3 encoder refuses only after a
// full setup, as it does for every question.
std::atomic<LONG> unaskedRate{44101};

com::ComPtr<IAudioCodecComponent> NewCodec() {
    com::ComPtr<IAudioCodecComponent> codec;
    com::ThrowIfFailed(
        providers::CreateAudioCodecComponent(IID_IAudioCodecComponent, codec.put_void()));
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

} // namespace

BENCHMARK_MAIN();
