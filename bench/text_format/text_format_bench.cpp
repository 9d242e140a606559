// The description line and the Serialisation text, read and written once per
// iteration, side by side with the caps text of an equivalent audio format
// (16-bit little-endian PCM, 44,100 Hz, stereo) in the media framework that
// most Linux desktops carry.
#include "format/audio_format.h"
#include "orvcom/com_error.h"
#include "outside/text_services.h"
#include "support/registry_sandbox.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <gst/gst.h>
#include <string>

namespace {

using orv::format::AudioFormat;

constexpr const char16_t* WavText = u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1";
constexpr const char* CapsText =
    "audio/x-raw, format=(string)S16LE, layout=(string)interleaved, rate=(int)44100, "
    "channels=(int)2";

void Description(benchmark::State& state) {
    setenv("LC_NUMERIC", "en_US.UTF-8", 1);
    AudioFormat format(nullptr, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(format.Description());
}

void SerialisationRead(benchmark::State& state) {
    AudioFormat format(nullptr, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(format.Serialisation());
}

void SerialisationWrite(benchmark::State& state) {
    AudioFormat format(nullptr, nullptr);
    const std::u16string text = WavText;
    for (auto _ : state) {
        format.SetSerialisation(text);
        benchmark::DoNotOptimize(format.SampleRate());
    }
}

void CapsToString(benchmark::State& state) {
    GstCaps* caps = gst_caps_from_string(CapsText);
    for (auto _ : state) {
        gchar* text = gst_caps_to_string(caps);
        benchmark::DoNotOptimize(text);
        g_free(text);
    }
    gst_caps_unref(caps);
}

void CapsFromString(benchmark::State& state) {
    for (auto _ : state) {
        GstCaps* caps = gst_caps_from_string(CapsText);
        benchmark::DoNotOptimize(caps);
        gst_caps_unref(caps);
    }
}

BENCHMARK(Description);
BENCHMARK(SerialisationRead);
BENCHMARK(SerialisationWrite);
BENCHMARK(CapsToString);
BENCHMARK(CapsFromString);

} // namespace

int main(int argc, char** argv) {
    gst_init(&argc, &argv);
    // The text service of the built providers module, in a private registry.
    const orv::testing::RegisteredModules modules(orv::testing::RegisteredModules::Providers);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
