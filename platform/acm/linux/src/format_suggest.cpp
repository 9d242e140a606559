// acmFormatSuggest with a null driver handle: the first installed driver that
// can convert the source into a format with the fields the flags fix writes
// it (acmFormatSuggest reference page).
#include "driver.h"
#include "orvacm/acm.h"

#include <algorithm>
#include <cstring>

namespace orv::acm {

namespace {

constexpr DWORD kSuggestFlags = ACM_FORMATSUGGESTF_WFORMATTAG | ACM_FORMATSUGGESTF_NCHANNELS |
                                ACM_FORMATSUGGESTF_NSAMPLESPERSEC |
                                ACM_FORMATSUGGESTF_WBITSPERSAMPLE;

// Reads no more of the caller's record than its tag allows: 16 bytes of a PCM
// format, the 18-byte record otherwise, with cbSize extra bytes behind it.
SourceFormat ReadSource(const WAVEFORMATEX* source) {
    SourceFormat format{};
    std::memcpy(&format.header, source, sizeof(PCMWAVEFORMAT));
    if (format.header.wFormatTag != WAVE_FORMAT_PCM)
        std::memcpy(&format.header, source, sizeof(WAVEFORMATEX));
    format.extra = reinterpret_cast<const BYTE*>(source) + sizeof(WAVEFORMATEX);
    return format;
}

// Every field read lies in the first 16 bytes, which the caller's size covers.
SuggestRequest ReadRequest(const WAVEFORMATEX* destination, DWORD flags) {
    PCMWAVEFORMAT fields;
    std::memcpy(&fields, destination, sizeof fields);
    SuggestRequest request;
    if (flags & ACM_FORMATSUGGESTF_WFORMATTAG)
        request.tag = fields.wf.wFormatTag;
    if (flags & ACM_FORMATSUGGESTF_NCHANNELS)
        request.channels = fields.wf.nChannels;
    if (flags & ACM_FORMATSUGGESTF_NSAMPLESPERSEC)
        request.samplesPerSec = fields.wf.nSamplesPerSec;
    if (flags & ACM_FORMATSUGGESTF_WBITSPERSAMPLE)
        request.bitsPerSample = fields.wBitsPerSample;
    return request;
}

} // namespace

} // namespace orv::acm

MMRESULT acmFormatSuggest(HACMDRIVER had, LPWAVEFORMATEX pwfxSrc, LPWAVEFORMATEX pwfxDst,
                          DWORD cbwfxDst, DWORD fdwSuggest) {
    using namespace orv::acm;
    if (had)
        return MMSYSERR_INVALHANDLE;
    if (fdwSuggest & ~kSuggestFlags)
        return MMSYSERR_INVALFLAG;
    if (!pwfxSrc || !pwfxDst || cbwfxDst < sizeof(PCMWAVEFORMAT))
        return MMSYSERR_INVALPARAM;

    const SourceFormat source = ReadSource(pwfxSrc);
    const SuggestRequest request = ReadRequest(pwfxDst, fdwSuggest);
    for (const Driver* driver : InstalledDrivers()) {
        if (const auto suggested = driver->Suggest(source, request)) {
            if (cbwfxDst < suggested->required)
                return MMSYSERR_INVALPARAM;
            std::memcpy(pwfxDst, suggested->bytes.data(), std::min(cbwfxDst, suggested->size));
            return MMSYSERR_NOERROR;
        }
    }
    return ACMERR_NOTPOSSIBLE;
}
