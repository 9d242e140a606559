// Ogg pages made right for tests and fuzz targets: built around a packet,
// or resealed after an edit, with the checksum the format asks for (written
// out here apart from the reader's own).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::testing {

inline constexpr std::uint8_t OggBeginsStream = 0x02;

// An Ogg page holding one whole packet (of at most 255 * 255 - 1 bytes).
std::string OggPage(std::uint8_t headerType, std::int64_t granulePosition, std::uint32_t serial,
                    std::uint32_t sequence, std::string_view packet);

// Makes the checksum of the page at that offset right again; false when the
// bytes there hold no whole page.
bool ResealOggPage(std::string& bytes, std::size_t page);

// Reseals every page found by its capture pattern.
void ResealOggPages(std::string& bytes);

} // namespace orv::testing
