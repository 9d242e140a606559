#include "file_content.h"

#include <array>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orv::cli {

namespace {

// The RIFF header, the fmt chunk's header and its WAVEFORMATEXTENSIBLE up to
// the sub-format's tag.
constexpr std::size_t HeadSize = 46;
using Head = std::array<unsigned char, HeadSize>;

constexpr std::size_t FmtAt = 20; // the fmt chunk's body, when it comes first
constexpr LONG ExtensibleTag = 0xFFFE;

unsigned Le16(const Head& head, std::size_t at) {
    return head[at] | head[at + 1] << 8u;
}
unsigned long Le32(const Head& head, std::size_t at) {
    return Le16(head, at) | static_cast<unsigned long>(Le16(head, at + 2)) << 16u;
}

bool StartsWith(const Head& head, std::size_t length, std::string_view signature,
                std::size_t at = 0) {
    return length >= at + signature.size() &&
           std::memcmp(head.data() + at, signature.data(), signature.size()) == 0;
}

// The ASF header object's identifier, as it is stored.
constexpr unsigned char AsfHeader[] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                       0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

std::optional<FileContent> Recognised(const Head& head, std::size_t length) {
    // RF64 and BW64 are WAV with 64-bit sizes, their fmt chunk after a ds64 one.
    const bool riff = StartsWith(head, length, "RIFF") || StartsWith(head, length, "RF64") ||
                      StartsWith(head, length, "BW64");
    if (riff && StartsWith(head, length, "WAVE", 8)) {
        FileContent wave{"WAV audio", ft_WAV};
        if (StartsWith(head, length, "fmt ", 12) && length >= FmtAt + 16 && Le32(head, 16) >= 16) {
            LONG tag = static_cast<LONG>(Le16(head, FmtAt));
            if (tag == ExtensibleTag)
                tag = length == HeadSize && Le32(head, 16) >= 26
                          ? static_cast<LONG>(Le16(head, FmtAt + 24))
                          : 0;
            const unsigned long bytes = Le32(head, FmtAt + 8);
            if (bytes <= 0x7FFFFFFF)
                wave.wave = WaveHead{tag, static_cast<LONG>(bytes),
                                     static_cast<LONG>(Le16(head, FmtAt + 14))};
        }
        return wave;
    }
    if (StartsWith(head, length, "OggS"))
        return FileContent{"Ogg audio", ft_OGG};
    if (length >= sizeof AsfHeader && std::memcmp(head.data(), AsfHeader, sizeof AsfHeader) == 0)
        return FileContent{"ASF (WMA) audio", ft_WMA};
    // An ID3v2 tag leads MPEG audio of either layer.
    if (StartsWith(head, length, "ID3"))
        return FileContent{"MPEG audio", ft_MP3 | ft_MP2};
    // A frame header: the sync bits, a version that is not the reserved one,
    // then the layer.
    if (length >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (head[1] & 0x18) != 0x08) {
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
    Head head{};
    const ssize_t length = ::read(descriptor, head.data(), head.size());
    ::close(descriptor);
    if (length <= 0)
        return std::nullopt;
    return Recognised(head, static_cast<std::size_t>(length));
}

} // namespace orv::cli
