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
// 0 and without a final inversion. Tables[0] is the bytewise table; Tables[k]
// carries a byte's remainder k bytes further, so that eight bytes take eight
// look-ups at once instead of eight dependent ones.
using ChecksumTables = std::array<std::array<std::uint32_t, 256>, 8>;
constexpr ChecksumTables Tables = [] {
    ChecksumTables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = r & 0x80000000u ? r << 1 ^ 0x04C11DB7u : r << 1;
        tables[0][i] = r;
    }
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (std::uint32_t i = 0; i < 256; ++i)
            tables[k][i] = tables[k - 1][i] << 8 ^ tables[0][tables[k - 1][i] >> 24];
    return tables;
}();

std::uint32_t ChecksumOfBytes(std::uint32_t crc, Bytes bytes) {
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        const std::uint32_t high = crc ^ Be32(bytes, i);
        const std::uint32_t low = Be32(bytes, i + 4);
        crc = Tables[7][high >> 24] ^ Tables[6][high >> 16 & 0xFF] ^ Tables[5][high >> 8 & 0xFF] ^
              Tables[4][high & 0xFF] ^ Tables[3][low >> 24] ^ Tables[2][low >> 16 & 0xFF] ^
              Tables[1][low >> 8 & 0xFF] ^ Tables[0][low & 0xFF];
    }
    for (; i < bytes.size(); ++i)
        crc = crc << 8 ^ Tables[0][(crc >> 24 ^ bytes[i]) & 0xFF];
    return crc;
}

} // namespace

std::uint32_t OggChecksum(Bytes page) {
    constexpr std::uint8_t zeros[4] = {};
    std::uint32_t crc = ChecksumOfBytes(0, page.first(ChecksumOffset));
    crc = ChecksumOfBytes(crc, zeros);
    return ChecksumOfBytes(crc, page.subspan(ChecksumOffset + 4));
}

bool OggPageBeginsStream(Bytes header) {
    return header.size() > HeaderTypeOffset && (header[HeaderTypeOffset] & BeginsStream) != 0;
}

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
    if (OggChecksum(page) != Le32(page, ChecksumOffset))
        return std::nullopt;
    const std::size_t segments = page[SegmentCountOffset];
    std::size_t firstPacket = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        const std::uint8_t lacing = page[OggPageHeaderSize + i];
        firstPacket += lacing;
        if (lacing < 255)
            break;
    }
    return OggPage{*size, OggPageBeginsStream(page),
                   static_cast<std::int64_t>(Le64(page, GranuleOffset)), Le32(page, SerialOffset),
                   page.subspan(OggPageHeaderSize + segments, firstPacket)};
}

} // namespace orv::providers::codec
