#include "wave_format.h"

#include <limits>

namespace orv::providers::codec {

namespace {

// WAVEFORMATEX: tag, channels, sample rate, byte rate, block align, bits per
// sample, extra size. WAVEFORMATEXTENSIBLE's 22 extra bytes end with the
// sub-format GUID, whose first two bytes are the tag of the actual coding.
constexpr std::size_t BitsPerSampleOffset = 14;
constexpr std::size_t ExtraSizeOffset = 16;
constexpr std::size_t ExtensibleExtraSize = 22;
constexpr std::size_t SubFormatOffset = 24;

} // namespace

std::optional<StreamProperties> ParseWaveFormat(Bytes record) {
    if (record.size() < WaveFormatSize)
        return std::nullopt;
    const std::uint32_t channels = Le16(record, 2);
    const std::uint64_t sampleRate = Le32(record, 4);
    const std::uint64_t byteRate = Le32(record, 8);
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<LONG>::max());
    if (channels == 0 || sampleRate == 0 || sampleRate > largest || byteRate * 8 > largest)
        return std::nullopt;

    LONG tag = static_cast<LONG>(Le16(record, 0));
    if (tag == WaveFormatExtensible && record.size() >= WaveFormatExtensibleSize &&
        Le16(record, ExtraSizeOffset) >= ExtensibleExtraSize)
        tag = static_cast<LONG>(Le16(record, SubFormatOffset));
    return StreamProperties{static_cast<LONG>(sampleRate), static_cast<LONG>(channels),
                            static_cast<LONG>(byteRate * 8), tag};
}

std::optional<LONG> BitsPerSampleOf(Bytes record) {
    if (record.size() < PcmWaveFormatSize)
        return std::nullopt;
    return static_cast<LONG>(Le16(record, BitsPerSampleOffset));
}

} // namespace orv::providers::codec
