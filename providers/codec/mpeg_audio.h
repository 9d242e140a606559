// The tables of the MPEG audio standard (MPEG-1, MPEG-2 at half the sample
// rates, and the MPEG-2.5 extension at a quarter): which version a sample
// rate belongs to, the bit rates of each version and layer, and the bit rates
// that layer II of MPEG-1 allows in each channel mode. Shared by the reader,
// which checks what a file claims against them, and by the layer II encoder
// questions.
#pragma once

#include <optional>
#include <span>

namespace orv::providers::codec {

enum class MpegVersion { Mpeg1, Mpeg2, Mpeg25 };

// By version, then by the header's sample-rate index (3 is reserved).
inline constexpr int MpegSampleRates[3][3] = {
    {44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

inline std::optional<MpegVersion> MpegVersionOf(long sampleRate) {
    for (int version = 0; version < 3; ++version)
        for (const int rate : MpegSampleRates[version])
            if (rate == sampleRate)
                return static_cast<MpegVersion>(version);
    return std::nullopt;
}

// The bit rates in kbit/s by the header's bit-rate index: 0 is free format
// and 15 is not allowed, both 0 here.
inline std::span<const int, 16> MpegBitRates(MpegVersion version, int layer) {
    static constexpr int table[5][16] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}, // 1, I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},    // 1, II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},     // 1, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},    // 2, 2.5, I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}, // 2, 2.5, II, III
    };
    const int row = version == MpegVersion::Mpeg1 ? layer - 1 : layer == 1 ? 3 : 4;
    return std::span<const int, 16>(table[row], 16);
}

// Layer II of MPEG-1 has one set of rates for one channel and another for
// two: up to 192 kbit/s mono, from 64 kbit/s but not 80 with two channels.
// Every other version and layer allows each of its rates in every mode.
inline bool MpegModeAllows(MpegVersion version, int layer, int kbps, bool mono) {
    if (version != MpegVersion::Mpeg1 || layer != 2)
        return true;
    return mono ? kbps <= 192 : kbps >= 64 && kbps != 80;
}

inline bool IsMpegBitRate(MpegVersion version, int layer, int kbps, bool mono) {
    for (const int rate : MpegBitRates(version, layer))
        if (rate != 0 && rate == kbps)
            return MpegModeAllows(version, layer, kbps, mono);
    return false;
}

} // namespace orv::providers::codec
