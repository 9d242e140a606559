// The IMA ADPCM codec: 16- or 8-bit PCM to 4-bit IMA ADPCM and back, at the
// same rate and channel count. The format rules come from the IMA ADPCM wave
// type of the Multimedia Standards Update (revision 3.0, April 1994):
//  - nBlockAlign is 256 bytes per channel at 8 and 11.025 kHz, 512 at
//    22.05 kHz and 1024 at 44.1 kHz; the codec serves these four rates;
//  - each block opens with a 4-byte header per channel that holds the first
//    sample, so wSamplesPerBlock = (nBlockAlign - 4 × nChannels) × 8 /
//    (wBitsPerSample × nChannels) + 1;
//  - nAvgBytesPerSec = nSamplesPerSec × nBlockAlign / wSamplesPerBlock,
//    in whole bytes;
//  - cbSize is 2, the one extra field wSamplesPerBlock.
#include "driver.h"
#include "orvacm/acm.h"

#include <cstring>

namespace orv::acm {

namespace {

constexpr WORD kBitsPerSample = 4;

struct RateBlock {
    DWORD samplesPerSec;
    WORD bytesPerChannel;
};
constexpr RateBlock kRates[] = {{8000, 256}, {11025, 256}, {22050, 512}, {44100, 1024}};

std::optional<WORD> BlockBytesPerChannel(DWORD samplesPerSec) {
    for (const RateBlock& rate : kRates)
        if (rate.samplesPerSec == samplesPerSec)
            return rate.bytesPerChannel;
    return std::nullopt;
}

bool IsServed(WORD channels, DWORD samplesPerSec) {
    return channels >= 1 && channels <= 2 && BlockBytesPerChannel(samplesPerSec).has_value();
}

WORD SamplesPerBlock(WORD blockAlign, WORD channels) {
    return static_cast<WORD>((blockAlign - 4 * channels) * 8 / (kBitsPerSample * channels) + 1);
}

IMAADPCMWAVEFORMAT ImaAdpcmFormat(WORD channels, DWORD samplesPerSec) {
    const auto blockAlign = static_cast<WORD>(*BlockBytesPerChannel(samplesPerSec) * channels);
    const WORD samplesPerBlock = SamplesPerBlock(blockAlign, channels);
    const auto avgBytesPerSec =
        static_cast<DWORD>(static_cast<ULONGLONG>(samplesPerSec) * blockAlign / samplesPerBlock);
    return {{WAVE_FORMAT_IMA_ADPCM, channels, samplesPerSec, avgBytesPerSec, blockAlign,
             kBitsPerSample, sizeof(WORD)},
            samplesPerBlock};
}

// A source that this codec itself would have suggested.
bool IsServedImaAdpcm(const SourceFormat& source) {
    const WAVEFORMATEX& format = source.header;
    if (format.wFormatTag != WAVE_FORMAT_IMA_ADPCM || format.cbSize < sizeof(WORD) ||
        !IsServed(format.nChannels, format.nSamplesPerSec))
        return false;
    WORD samplesPerBlock = 0;
    std::memcpy(&samplesPerBlock, source.extra, sizeof samplesPerBlock);
    const IMAADPCMWAVEFORMAT expected = ImaAdpcmFormat(format.nChannels, format.nSamplesPerSec);
    return std::memcmp(&format, &expected.wfx, sizeof format) == 0 &&
           samplesPerBlock == expected.wSamplesPerBlock;
}

std::optional<SuggestedFormat> Encode(const WAVEFORMATEX& from, const SuggestRequest& request) {
    if (!IsServed(from.nChannels, from.nSamplesPerSec))
        return std::nullopt;
    if (request.tag.value_or(WAVE_FORMAT_IMA_ADPCM) != WAVE_FORMAT_IMA_ADPCM ||
        request.channels.value_or(from.nChannels) != from.nChannels ||
        request.samplesPerSec.value_or(from.nSamplesPerSec) != from.nSamplesPerSec ||
        request.bitsPerSample.value_or(kBitsPerSample) != kBitsPerSample)
        return std::nullopt;
    return SuggestedFormat::Of(ImaAdpcmFormat(from.nChannels, from.nSamplesPerSec),
                               sizeof(IMAADPCMWAVEFORMAT));
}

std::optional<SuggestedFormat> Decode(const WAVEFORMATEX& from, const SuggestRequest& request) {
    const WORD bitsPerSample = request.bitsPerSample.value_or(16);
    if (request.tag.value_or(WAVE_FORMAT_PCM) != WAVE_FORMAT_PCM ||
        request.channels.value_or(from.nChannels) != from.nChannels ||
        request.samplesPerSec.value_or(from.nSamplesPerSec) != from.nSamplesPerSec ||
        (bitsPerSample != 8 && bitsPerSample != 16))
        return std::nullopt;
    return SuggestedFormat::Of(PcmFormat(from.nChannels, from.nSamplesPerSec, bitsPerSample),
                               sizeof(PCMWAVEFORMAT));
}

constexpr FormatTagEntry kTags[] = {
    {WAVE_FORMAT_IMA_ADPCM, sizeof(IMAADPCMWAVEFORMAT), ACMDRIVERDETAILS_SUPPORTF_CODEC,
     std::size(kRates) * 2, "IMA ADPCM"},
};

class ImaAdpcmCodecDriver final : public Driver {
public:
    std::span<const FormatTagEntry> FormatTags() const override { return kTags; }

    std::optional<SuggestedFormat> Suggest(const SourceFormat& source,
                                           const SuggestRequest& request) const override {
        if (IsWellFormedPcm(source.header))
            return Encode(source.header, request);
        if (IsServedImaAdpcm(source))
            return Decode(source.header, request);
        return std::nullopt;
    }
};

} // namespace

const Driver& ImaAdpcmCodec() {
    static const ImaAdpcmCodecDriver driver;
    return driver;
}

} // namespace orv::acm
