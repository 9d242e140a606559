// The PCM converter: changes the sample size, channel count and rate of PCM
// audio. Format rules from the WAVEFORMATEX reference page; its cbFormatSize
// is 16, as the ACMFORMATTAGDETAILS page gives for WAVE_FORMAT_PCM. The
// standard formats are the page's common rates (8, 11.025, 22.05 and 44.1 kHz)
// at 8 and 16 bits, mono and stereo; conversion accepts any rate in the span
// of the library's sample-rate choices (8 to 96 kHz), so that 33.075, 48 and
// 96 kHz PCM have their byte rate too.
#include "driver.h"
#include "orvacm/acm.h"

namespace orv::acm {

namespace {

constexpr DWORD kLowestRate = 8000;
constexpr DWORD kHighestRate = 96000;

bool IsConvertible(WORD channels, DWORD samplesPerSec, WORD bitsPerSample) {
    return channels >= 1 && channels <= 2 && samplesPerSec >= kLowestRate &&
           samplesPerSec <= kHighestRate && (bitsPerSample == 8 || bitsPerSample == 16);
}

constexpr FormatTagEntry kTags[] = {
    {WAVE_FORMAT_PCM, sizeof(PCMWAVEFORMAT), ACMDRIVERDETAILS_SUPPORTF_CONVERTER, 4 * 2 * 2, "PCM"},
};

class PcmConverterDriver final : public Driver {
public:
    std::span<const FormatTagEntry> FormatTags() const override { return kTags; }

    std::optional<SuggestedFormat> Suggest(const SourceFormat& source,
                                           const SuggestRequest& request) const override {
        const WAVEFORMATEX& from = source.header;
        if (!IsWellFormedPcm(from) ||
            !IsConvertible(from.nChannels, from.nSamplesPerSec, from.wBitsPerSample))
            return std::nullopt;
        if (request.tag.value_or(WAVE_FORMAT_PCM) != WAVE_FORMAT_PCM)
            return std::nullopt;
        const WORD channels = request.channels.value_or(from.nChannels);
        const DWORD samplesPerSec = request.samplesPerSec.value_or(from.nSamplesPerSec);
        const WORD bitsPerSample = request.bitsPerSample.value_or(from.wBitsPerSample);
        if (!IsConvertible(channels, samplesPerSec, bitsPerSample))
            return std::nullopt;
        return SuggestedFormat::Of(PcmFormat(channels, samplesPerSec, bitsPerSample),
                                   sizeof(PCMWAVEFORMAT));
    }
};

} // namespace

const Driver& PcmConverter() {
    static const PcmConverterDriver driver;
    return driver;
}

} // namespace orv::acm
