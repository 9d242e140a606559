// A thousand audio files (copies of the fixtures) read with ReadFromAudioFile
// in this process, and the cost of a first and of a repeated encoder
// question, for MP3, MP2 and Ogg Vorbis. bench/compare-readers sets whole
// processes side by side.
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

// Layer II answers: each of the chooser's questions at every sample rate it
// lists and both channel counts, asked once (a first question, whether the
// encoder is set up or the standard's tables refuse it first), then one
// asked again.
struct Layer2Question {
    LONG sampleRate, bitRate, channels;
};

const std::vector<Layer2Question>& ChoosersLayer2Questions() {
    static const auto questions = [] {
        std::vector<Layer2Question> all;
        for (const LONG rate : {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000})
            for (const LONG channels : {1, 2})
                for (const LONG bitRate :
                     {320, 256, 224, 192, 160, 128, 112, 96, 80, 64, 56, 48, 40, 32, 24, 16, 8})
                    all.push_back({rate, bitRate, channels});
        return all;
    }();
    return questions;
}

com::ComPtr<IAudioCodecComponent> NewLayer2Codec() {
    auto codec = NewCodec();
    com::ThrowIfFailed(outside::ChooseMpegLayer(*codec, outside::MpegLayer2));
    return codec;
}

void FirstMp2Question(benchmark::State& state) {
    auto codec = NewLayer2Codec();
    VARIANT_BOOL answer = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& q = ChoosersLayer2Questions()[next++];
        codec->SupportsMpegBitRate(q.sampleRate, q.bitRate, q.channels, &answer);
    }
}

void RepeatedMp2Question(benchmark::State& state) {
    auto codec = NewLayer2Codec();
    VARIANT_BOOL answer = 0;
    codec->SupportsMpegBitRate(48000, 192, 2, &answer);
    for (auto _ : state) {
        codec->SupportsMpegBitRate(48000, 192, 2, &answer);
        benchmark::DoNotOptimize(answer);
    }
}

// A byte rate as BytesPerSecond asks it, on a new instance told the layer.
void Mp2EncodingOnANewInstance(benchmark::State& state) {
    LONG bitsPerSecond = 0;
    for (auto _ : state) {
        auto codec = NewLayer2Codec();
        codec->SetMpegEncoding(44100, 192, 2);
        codec->get_StreamBitRate(&bitsPerSecond);
        benchmark::DoNotOptimize(bitsPerSecond);
    }
}

// Few enough that the rates stay near 44.1 kHz, where the answers are yes.
BENCHMARK(FirstMpegQuestion)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(FirstMp2Question)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(static_cast<benchmark::IterationCount>(ChoosersLayer2Questions().size()));
BENCHMARK(RepeatedMp2Question)->Unit(benchmark::kNanosecond);
BENCHMARK(Mp2EncodingOnANewInstance)->Unit(benchmark::kNanosecond);
BENCHMARK(FirstOggQuestion)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(RepeatedMpegQuestion)->Unit(benchmark::kNanosecond);
BENCHMARK(RepeatedOggQuestion)->Unit(benchmark::kNanosecond)->Threads(1)->Threads(8);

} // namespace

BENCHMARK_MAIN();
