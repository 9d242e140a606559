// What the manager asks of an installed driver: the format tags it knows and
// the format it would convert a source into.
#pragma once

#include "orvacm/wave_formats.h"

#include <array>
#include <cstring>
#include <optional>
#include <span>

namespace orv::acm {

struct FormatTagEntry {
    WORD tag;
    DWORD formatSize; // bytes of the largest format of this tag
    DWORD support;    // ACMDRIVERDETAILS_SUPPORTF_* flags
    DWORD standardFormats;
    const char* name;
};

// The source format as the caller gave it: the 18-byte record (cbSize 0 for a
// PCM source, whose record may end after 16 bytes) and its cbSize extra bytes.
struct SourceFormat {
    WAVEFORMATEX header;
    const BYTE* extra;
};

// The destination fields that the caller fixed through ACM_FORMATSUGGESTF_*.
struct SuggestRequest {
    std::optional<WORD> tag;
    std::optional<WORD> channels;
    std::optional<DWORD> samplesPerSec;
    std::optional<WORD> bitsPerSample;
};

// A suggested format: size bytes, of which the first required must reach the
// caller (a PCM format is complete without its trailing cbSize).
struct SuggestedFormat {
    static constexpr DWORD kCapacity = sizeof(IMAADPCMWAVEFORMAT);

    template <class Record> static SuggestedFormat Of(const Record& record, DWORD required) {
        static_assert(sizeof(Record) <= kCapacity);
        SuggestedFormat format;
        std::memcpy(format.bytes.data(), &record, sizeof record);
        format.size = sizeof record;
        format.required = required;
        return format;
    }

    std::array<BYTE, kCapacity> bytes{};
    DWORD size = 0;
    DWORD required = 0;
};

class Driver {
public:
    virtual std::span<const FormatTagEntry> FormatTags() const = 0;
    // Empty when this driver cannot convert source into any format that
    // meets request.
    virtual std::optional<SuggestedFormat> Suggest(const SourceFormat& source,
                                                   const SuggestRequest& request) const = 0;

protected:
    ~Driver() = default;
};

// The standard drivers.
const Driver& PcmConverter();
const Driver& ImaAdpcmCodec();

// All drivers in the order the manager asks them. The PCM converter comes
// first, so that a suggestion that leaves the tag open stays PCM when the
// source is PCM.
inline std::span<const Driver* const> InstalledDrivers() {
    static const Driver* const drivers[] = {&PcmConverter(), &ImaAdpcmCodec()};
    return drivers;
}

// The PCM record with its derived block size and byte rate.
WAVEFORMATEX PcmFormat(WORD channels, DWORD samplesPerSec, WORD bitsPerSample);
// Whether the source is a well-formed PCM format of 8 or 16 bits.
bool IsWellFormedPcm(const WAVEFORMATEX& format);

} // namespace orv::acm
