// WAV: the fmt chunk, found by walking the chunk headers of a RIFF file, or
// of an RF64 (or BW64) file, whose chunks of 4 GB and more give their sizes
// in its ds64 chunk. Only chunk headers, the ds64 chunk and the first bytes
// of fmt are read, whatever size other chunks claim, and the walk ends at
// the file's real end: a size, from a chunk header or from ds64, that runs
// past it ends the walk. Chunk names are not checked: any four bytes name a
// chunk. A file cut short inside its audio still has its format, as a
// recording that stopped abruptly does.
#include "audio_file_formats.h"
#include "wave_format.h"

#include <algorithm>
#include <map>

namespace orv::providers::codec {

namespace {

constexpr std::uint64_t RiffHeaderSize = 12; // "RIFF", size, "WAVE"
constexpr std::size_t ChunkHeaderSize = 8;   // name, size
// Real files hold a handful of chunks before fmt; this bounds the walk
// through a file of many tiny ones.
constexpr int MaxChunksBeforeFormat = 1024;

// ds64: the RIFF size, the data size and the sample count, 64 bits each,
// then a table of the other chunks of 4 GB and more: its length, and for
// each a name and a 64-bit size.
constexpr std::uint32_t SizeInDs64 = 0xFFFFFFFF;
constexpr std::size_t Ds64FixedSize = 28;
constexpr std::size_t Ds64TableEntrySize = 12;
constexpr std::size_t MaxDs64TableEntries = 64;

bool IsRf64(Bytes head) {
    return StartsWith(head, "RF64") || StartsWith(head, "BW64");
}

constexpr std::uint32_t ChunkName(const char (&name)[5]) {
    return static_cast<std::uint8_t>(name[0]) | static_cast<std::uint8_t>(name[1]) << 8 |
           static_cast<std::uint8_t>(name[2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[3])) << 24;
}

// The 64-bit sizes of an RF64 file's chunks, by chunk name as Le32 reads it.
using Ds64Sizes = std::map<std::uint32_t, std::uint64_t>;

Ds64Sizes ReadDs64(FileWindow& file) {
    const Bytes header = file.Read(RiffHeaderSize, ChunkHeaderSize);
    if (header.size() < ChunkHeaderSize || !StartsWith(header, "ds64") ||
        Le32(header, 4) < Ds64FixedSize)
        ThrowInvalidFormat(u"the RF64 file has no complete ds64 chunk first");
    const std::size_t chunkSize = std::min<std::size_t>(
        Le32(header, 4), Ds64FixedSize + MaxDs64TableEntries * Ds64TableEntrySize);
    const Bytes ds64 = file.Read(RiffHeaderSize + ChunkHeaderSize, chunkSize);
    if (ds64.size() < Ds64FixedSize)
        ThrowInvalidFormat(u"the RF64 file has no complete ds64 chunk first");
    Ds64Sizes sizes{{ChunkName("data"), Le64(ds64, 8)}};
    const std::size_t entries =
        std::min<std::size_t>(Le32(ds64, 24), (ds64.size() - Ds64FixedSize) / Ds64TableEntrySize);
    for (std::size_t i = 0; i < entries; ++i) {
        const Bytes entry = ds64.subspan(Ds64FixedSize + i * Ds64TableEntrySize);
        sizes.try_emplace(Le32(entry, 0), Le64(entry, 4));
    }
    return sizes;
}

StreamProperties FromFormatChunk(FileWindow& file, std::uint64_t at, std::uint64_t size) {
    const Bytes fmt = file.Read(
        at, static_cast<std::size_t>(std::min<std::uint64_t>(size, WaveFormatExtensibleSize)));
    if (size < WaveFormatSize || fmt.size() < WaveFormatSize)
        ThrowInvalidFormat(u"the WAV file has no complete fmt chunk");
    const auto format = ParseWaveFormat(fmt);
    if (!format)
        ThrowInvalidFormat(
            u"the fmt chunk gives no usable channel count, sample rate or byte rate");
    return *format;
}

} // namespace

bool IsWaveFile(Bytes head) {
    return (StartsWith(head, "RIFF") || IsRf64(head)) && StartsWith(head, "WAVE", 8);
}

StreamProperties ReadWaveFile(FileWindow& file) {
    const Ds64Sizes sizes = IsRf64(file.lead()) ? ReadDs64(file) : Ds64Sizes{};
    std::uint64_t position = RiffHeaderSize;
    for (int i = 0; i < MaxChunksBeforeFormat; ++i) {
        const Bytes header = file.Read(position, ChunkHeaderSize);
        if (header.size() < ChunkHeaderSize)
            ThrowInvalidFormat(u"the WAV file has no complete fmt chunk");
        std::uint64_t size = Le32(header, 4);
        if (const auto large = sizes.find(Le32(header, 0));
            size == SizeInDs64 && large != sizes.end())
            size = large->second;
        const std::uint64_t body = position + ChunkHeaderSize;
        if (StartsWith(header, "fmt "))
            return FromFormatChunk(file, body, size);
        // Chunks are padded to an even length. A chunk that runs to the
        // file's end or past it leaves no room for fmt.
        if (size >= file.size() - body)
            ThrowInvalidFormat(u"the WAV file has no complete fmt chunk");
        position = body + size + (size & 1);
    }
    ThrowInvalidFormat(u"the WAV file holds more than 1024 chunks before its fmt chunk");
}

} // namespace orv::providers::codec
