#include "ogg_page.h"

#include <array>

namespace orv::providers::codec {

namespace {

constexpr std::size_t HeaderTypeOffset = 5;
constexpr std::size_t GranuleOffset = 6;
constexpr std::size_t SerialOffset = 14;
constexpr std::size_t ChecksumOffset = 22;
constexpr std::size_t SegmentCountOffset = 26;
constexpr std::uint8_t BeginsStream = 0x02;

// CRC-32 with the polynomial 0x04C11DB7, most significant bit first, from
// 0 and without a final inversion, over the page with its checksum as 0.
constexpr std::array<std::uint32_t, 256> ChecksumTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = r & 0x80000000u ? r << 1 ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    return table;
}();

std::uint32_t Checksum(Bytes page) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::uint8_t byte =
            i >= ChecksumOffset && i < ChecksumOffset + 4 ? std::uint8_t{0} : page[i];
        crc = crc << 8 ^ ChecksumTable[(crc >> 24 ^ byte) & 0xFF];
    }
    return crc;
}

} // namespace

std::optional<std::size_t> OggPageSize(Bytes bytes) {
    if (bytes.size() < OggPageHeaderSize || !StartsWith(bytes, "OggS") || bytes[4] != 0)
        return std::nullopt;
    const std::size_t segments = bytes[SegmentCountOffset];
    if (bytes.size() < OggPageHeaderSize + segments)
        return std::nullopt;
    std::size_t size = OggPageHeaderSize + segments;
    for (std::size_t i = 0; i < segments; ++i)
        size += bytes[OggPageHeaderSize + i];
    return size;
}

std::optional<OggPage> OggPageAt(Bytes bytes) {
    const auto size = OggPageSize(bytes);
    if (!size || bytes.size() < *size)
        return std::nullopt;
    const Bytes page = bytes.first(*size);
    if (Checksum(page) != Le32(page, ChecksumOffset))
        return std::nullopt;
    const std::size_t segments = page[SegmentCountOffset];
    std::size_t firstPacket = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        const std::uint8_t lacing = page[OggPageHeaderSize + i];
        firstPacket += lacing;
        if (lacing < 255)
            break;
    }
    return OggPage{*size, (page[HeaderTypeOffset] & BeginsStream) != 0,
                   static_cast<std::int64_t>(Le64(page, GranuleOffset)), Le32(page, SerialOffset),
                   page.subspan(OggPageHeaderSize + segments, firstPacket)};
}

} // namespace orv::providers::codec
