// Ogg pages as the Ogg bitstream format lays them out: a 27-byte header
// ("OggS", version 0, header type, granule position, serial number, page
// sequence number, checksum, segment count), the segment table, then the
// segments. A page counts only when it is whole and its checksum is right,
// as libogg requires: a page whose bytes were damaged is no page.
#pragma once

#include "file_window.h"

#include <optional>

namespace orv::providers::codec {

inline constexpr std::size_t OggPageHeaderSize = 27;
// 255 segments of up to 255 bytes each.
inline constexpr std::size_t LargestOggPage = OggPageHeaderSize + 255 + 255 * 255;

struct OggPage {
    std::size_t size; // header, segment table and segments
    bool beginsStream;
    std::int64_t granulePosition; // -1: no packet ends on this page
    std::uint32_t serial;
    // The page's first packet, or as much of it as the page holds.
    Bytes firstPacket;
};

// The checksum of a whole page, its own checksum field taken as 0.
std::uint32_t OggChecksum(Bytes page);

// Whether the page header at the start of the bytes marks a stream's first
// page; told before the page is read or checked.
bool OggPageBeginsStream(Bytes header);

// The size of the page that begins the bytes, from its header and segment
// table; none when they hold no page header and whole table.
std::optional<std::size_t> OggPageSize(Bytes bytes);

// The page at the start of bytes, when they hold it whole with its checksum right.
std::optional<OggPage> OggPageAt(Bytes bytes);

} // namespace orv::providers::codec
