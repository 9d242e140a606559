// WAV: the fmt chunk, found by walking the RIFF chunk headers. Only chunk
// headers and the first bytes of fmt are read, whatever size other chunks
// claim, and the walk ends at the file's real end. The byte rate and the
// format tag come from the chunk as written, not from a figure rounded to
// kbit/s. A file cut short inside its audio still has its format, as a
// recording that stopped abruptly does.
#include "audio_file_formats.h"

#include <limits>

namespace orv::providers::codec {

namespace {

constexpr std::uint64_t RiffHeaderSize = 12; // "RIFF", size, "WAVE"
constexpr std::size_t ChunkHeaderSize = 8;   // name, size
// Real files hold a handful of chunks before fmt; this bounds the walk
// through a file of many tiny ones.
constexpr int MaxChunksBeforeFormat = 1024;

// WAVEFORMATEX, then for WAVE_FORMAT_EXTENSIBLE the sub-format GUID whose
// first two bytes are the format tag of the actual coding.
constexpr std::size_t FormatSize = 16;
constexpr std::size_t ExtensibleSize = 40;
constexpr std::size_t SubFormatOffset = 24;

bool IsChunkName(Bytes header) {
    for (std::size_t i = 0; i < 4; ++i)
        if (header[i] < 32 || header[i] > 126)
            return false;
    return true;
}

StreamProperties FromFormatChunk(Bytes fmt) {
    const std::uint32_t channels = Le16(fmt, 2);
    const std::uint64_t sampleRate = Le32(fmt, 4);
    const std::uint64_t byteRate = Le32(fmt, 8);
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<LONG>::max());
    if (channels == 0 || sampleRate == 0 || sampleRate > largest || byteRate * 8 > largest)
        ThrowInvalidFormat(
            u"the fmt chunk gives no usable channel count, sample rate or byte rate");

    LONG tag = static_cast<LONG>(Le16(fmt, 0));
    if (tag == WaveFormatExtensible && fmt.size() >= ExtensibleSize)
        tag = static_cast<LONG>(Le16(fmt, SubFormatOffset));
    return {static_cast<LONG>(sampleRate), static_cast<LONG>(channels),
            static_cast<LONG>(byteRate * 8), tag};
}

} // namespace

bool IsWaveFile(Bytes head) {
    return StartsWith(head, "RIFF") && StartsWith(head, "WAVE", 8);
}

StreamProperties ReadWaveFile(FileWindow& file) {
    std::uint64_t position = RiffHeaderSize;
    for (int i = 0; i < MaxChunksBeforeFormat && position + ChunkHeaderSize <= file.size(); ++i) {
        const Bytes header = file.Read(position, ChunkHeaderSize);
        if (header.size() < ChunkHeaderSize || !IsChunkName(header))
            break;
        const std::uint64_t size = Le32(header, 4);
        if (StartsWith(header, "fmt ")) {
            const Bytes fmt =
                file.Read(position + ChunkHeaderSize,
                          static_cast<std::size_t>(std::min<std::uint64_t>(size, ExtensibleSize)));
            if (size < FormatSize || fmt.size() < FormatSize)
                ThrowInvalidFormat(u"the WAV file has no complete fmt chunk");
            return FromFormatChunk(fmt);
        }
        // Chunks are padded to an even length.
        position += ChunkHeaderSize + size + (size & 1);
    }
    if (position + ChunkHeaderSize > file.size())
        ThrowInvalidFormat(u"the WAV file has no complete fmt chunk");
    ThrowInvalidFormat(u"the RIFF chunk list is damaged or cut short");
}

} // namespace orv::providers::codec
