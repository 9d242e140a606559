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

BENCHMARK_CAPTURE(BytesPerSecond, WavPcm, Setting{ft_WAV, PCM, 44100, 2, 0, 0});
BENCHMARK_CAPTURE(BytesPerSecond, WavImaAdpcm, Setting{ft_WAV, IMA_ADPCM, 22050, 1, 0, 0});
BENCHMARK_CAPTURE(BytesPerSecond, WavUnknownTag, Setting{ft_WAV, 0x55, 44100, 2, 0, 0});
BENCHMARK_CAPTURE(BytesPerSecond, Mp3, Setting{ft_MP3, PCM, 44100, 2, 128, 0});
BENCHMARK_CAPTURE(BytesPerSecond, Ogg, Setting{ft_OGG, PCM, 44100, 2, 128, 0});
BENCHMARK_CAPTURE(BytesPerSecond, Mp2, Setting{ft_MP2, PCM, 44100, 2, 192, 0});
BENCHMARK_CAPTURE(BytesPerSecond, WmaBuiltInProfile,
                  Setting{ft_WMA, PCM, 44100, 2, 0, CD_TRANSPARENT_128Kbps_STEREO});
BENCHMARK_CAPTURE(BytesPerSecond, None, Setting{FT_NONE, PCM, 44100, 2, 0, 0});

} // namespace
