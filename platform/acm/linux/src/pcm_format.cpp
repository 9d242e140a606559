// The PCM record rules of the WAVEFORMATEX reference page: nBlockAlign is
// nChannels × wBitsPerSample / 8 and nAvgBytesPerSec is nSamplesPerSec ×
// nBlockAlign; PCM samples are 8 or 16 bits.
#include "driver.h"

namespace orv::acm {

WAVEFORMATEX PcmFormat(WORD channels, DWORD samplesPerSec, WORD bitsPerSample) {
    const auto blockAlign = static_cast<WORD>(channels * bitsPerSample / 8);
    return {WAVE_FORMAT_PCM, channels, samplesPerSec, samplesPerSec * blockAlign, blockAlign,
            bitsPerSample,   0};
}

bool IsWellFormedPcm(const WAVEFORMATEX& format) {
    if (format.wFormatTag != WAVE_FORMAT_PCM || format.nChannels == 0 ||
        (format.wBitsPerSample != 8 && format.wBitsPerSample != 16))
        return false;
    const auto blockAlign = static_cast<DWORD>(format.nChannels) * format.wBitsPerSample / 8;
    return format.nBlockAlign == blockAlign &&
           format.nAvgBytesPerSec == static_cast<ULONGLONG>(format.nSamplesPerSec) * blockAlign;
}

} // namespace orv::acm
