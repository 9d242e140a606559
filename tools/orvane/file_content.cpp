#include "file_content.h"

#include "wave_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orv::cli {

namespace {

using providers::codec::Bytes;
using providers::codec::StartsWith;

// The RIFF header, the fmt chunk's header and the longest record read of it.
constexpr std::size_t FmtAt = 20; // the fmt chunk's body, when it comes first
constexpr std::size_t HeadSize = FmtAt + providers::codec::WaveFormatExtensibleSize;

// The ASF header object's identifier, as it is stored.
constexpr unsigned char AsfHeader[] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                       0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

// The fmt chunk's record, read as the codec component reads it, when the
// chunk comes first.
std::optional<WaveHead> WaveHeadOf(Bytes head) {
    if (!StartsWith(head, "fmt ", 12) || head.size() < FmtAt)
        return std::nullopt;
    const Bytes record = head.subspan(
        FmtAt, std::min<std::size_t>(providers::codec::Le32(head, 16), head.size() - FmtAt));
    const auto format = providers::codec::ParseWaveFormat(record);
    const auto bits = providers::codec::BitsPerSampleOf(record);
    if (!format || !bits)
        return std::nullopt;
    return WaveHead{format->formatTag, format->bitRate / 8, *bits};
}

std::optional<FileContent> Recognised(Bytes head) {
    // RF64 and BW64 are WAV with 64-bit sizes, their fmt chunk after a ds64 one.
    const bool riff =
        StartsWith(head, "RIFF") || StartsWith(head, "RF64") || StartsWith(head, "BW64");
    if (riff && StartsWith(head, "WAVE", 8))
        return FileContent{"WAV audio", ft_WAV, WaveHeadOf(head)};
    if (StartsWith(head, "OggS"))
        return FileContent{"Ogg audio", ft_OGG};
    if (head.size() >= sizeof AsfHeader &&
        std::memcmp(head.data(), AsfHeader, sizeof AsfHeader) == 0)
        return FileContent{"ASF (WMA) audio", ft_WMA};
    // An ID3v2 tag leads MPEG audio of either layer.
    if (StartsWith(head, "ID3"))
        return FileContent{"MPEG audio", ft_MP3 | ft_MP2};
    // A frame header: the sync bits, a version that is not the reserved one,
    // then the layer.
    if (head.size() >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 &&
        (head[1] & 0x18) != 0x08) {
        switch ((head[1] >> 1) & 3) {
        case 1:
            return FileContent{"MPEG Layer 3 (MP3) audio", ft_MP3};
        case 2:
            return FileContent{"MPEG Layer 2 (MP2) audio", ft_MP2};
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<FileContent> ContentOf(const std::string& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::array<std::uint8_t, HeadSize> head{};
    const ssize_t length = ::read(descriptor, head.data(), head.size());
    ::close(descriptor);
    if (length <= 0)
        return std::nullopt;
    return Recognised(Bytes(head.data(), static_cast<std::size_t>(length)));
}

} // namespace orv::cli
