#include "support/ogg_pages.h"

#include "support/file_bytes.h"

namespace orv::testing {

namespace {

constexpr std::size_t HeaderSize = 27;
constexpr std::size_t ChecksumOffset = 22;

// CRC-32 with the polynomial 0x04C11DB7, most significant bit first, from 0.
std::uint32_t Checksum(std::string_view page) {
    std::uint32_t crc = 0;
    for (const char c : page) {
        crc ^= static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

} // namespace

std::string OggPage(std::uint8_t headerType, std::int64_t granulePosition, std::uint32_t serial,
                    std::uint32_t sequence, std::string_view packet) {
    std::string lacing(packet.size() / 255, '\xFF');
    lacing += static_cast<char>(packet.size() % 255);
    const auto granule = static_cast<std::uint64_t>(granulePosition);
    std::string page = std::string("OggS\0", 5) + static_cast<char>(headerType) +
                       Le32(static_cast<std::uint32_t>(granule)) +
                       Le32(static_cast<std::uint32_t>(granule >> 32)) + Le32(serial) +
                       Le32(sequence) + Le32(0) + static_cast<char>(lacing.size()) + lacing +
                       std::string(packet);
    page.replace(ChecksumOffset, 4, Le32(Checksum(page)));
    return page;
}

bool ResealOggPage(std::string& bytes, std::size_t page) {
    if (bytes.size() < page + HeaderSize)
        return false;
    const auto segments = static_cast<std::uint8_t>(bytes[page + HeaderSize - 1]);
    std::size_t size = HeaderSize + segments;
    if (bytes.size() < page + size)
        return false;
    for (std::size_t i = 0; i < segments; ++i)
        size += static_cast<std::uint8_t>(bytes[page + HeaderSize + i]);
    if (bytes.size() < page + size)
        return false;
    bytes.replace(page + ChecksumOffset, 4, Le32(0));
    bytes.replace(page + ChecksumOffset, 4,
                  Le32(Checksum(std::string_view(bytes).substr(page, size))));
    return true;
}

void ResealOggPages(std::string& bytes) {
    for (auto at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 1))
        ResealOggPage(bytes, at);
}

} // namespace orv::testing
