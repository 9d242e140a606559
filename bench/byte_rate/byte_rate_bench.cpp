// BytesPerSecond for each format type: WAV through the Audio Compression
// Manager (a driver that suggests, and a tag that none knows), MP3 from the
// bit rate, OGG and MP2 through a new codec instance, WMA through a new
// profile component.
#include "format/audio_format.h"
#include "outside/audio_codec_component.h"
#include "outside/wma_profile_component.h"
#include "support/registry_sandbox.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;

// The built providers module in a private registry, for the whole run.
void Registered() {
    static const testing::RegisteredModules modules(testing::RegisteredModules::Providers);
}

struct Setting {
    LONG type;
    LONG tag;
    LONG sampleRate;
    LONG channels;
    LONG bitRate;
    LONG profile;
};

void BytesPerSecond(benchmark::State& state, Setting setting) {
    Registered();
    format::AudioFormat format(nullptr, nullptr);
    format.SetWAVFormatTag(setting.tag);
    format.SetSampleRate(setting.sampleRate);
    format.SetChannels(setting.channels);
    format.SetWMAProfile(setting.profile);
    format.SetFormatType(setting.type);
    format.SetBitRate(setting.bitRate);
    for (auto _ : state)
        benchmark::DoNotOptimize(format.BytesPerSecond().value());
}

BENCHMARK_CAPTURE(BytesPerSecond, WavPcm,
                  Setting{.type = ft_WAV,
                          .tag = PCM,
                          .sampleRate = 44100,
                          .channels = 2,
                          .bitRate = 0,
                          .profile = 0});
BENCHMARK_CAPTURE(BytesPerSecond, WavImaAdpcm,
                  Setting{.type = ft_WAV,
                          .tag = IMA_ADPCM,
                          .sampleRate = 22050,
                          .channels = 1,
                          .bitRate = 0,
                          .profile = 0});
BENCHMARK_CAPTURE(BytesPerSecond, WavUnknownTag,
                  Setting{.type = ft_WAV,
                          .tag = 0x55,
                          .sampleRate = 44100,
                          .channels = 2,
                          .bitRate = 0,
                          .profile = 0});
BENCHMARK_CAPTURE(BytesPerSecond, Mp3,
                  Setting{.type = ft_MP3,
                          .tag = PCM,
                          .sampleRate = 44100,
                          .channels = 2,
                          .bitRate = 128,
                          .profile = 0});
BENCHMARK_CAPTURE(BytesPerSecond, Ogg,
                  Setting{.type = ft_OGG,
                          .tag = PCM,
                          .sampleRate = 44100,
                          .channels = 2,
                          .bitRate = 128,
                          .profile = 0});
BENCHMARK_CAPTURE(BytesPerSecond, Mp2,
                  Setting{.type = ft_MP2,
                          .tag = PCM,
                          .sampleRate = 44100,
                          .channels = 2,
                          .bitRate = 192,
                          .profile = 0});
BENCHMARK_CAPTURE(BytesPerSecond, WmaBuiltInProfile,
                  Setting{.type = ft_WMA,
                          .tag = PCM,
                          .sampleRate = 44100,
                          .channels = 2,
                          .bitRate = 0,
                          .profile = CD_TRANSPARENT_128Kbps_STEREO});
BENCHMARK_CAPTURE(BytesPerSecond, None,
                  Setting{.type = FT_NONE,
                          .tag = PCM,
                          .sampleRate = 44100,
                          .channels = 2,
                          .bitRate = 0,
                          .profile = 0});

} // namespace
