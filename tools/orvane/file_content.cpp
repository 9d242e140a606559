#include "file_content.h"

#include <array>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orv::cli {

namespace {

constexpr std::size_t HeadSize = 16;
using Head = std::array<unsigned char, HeadSize>;

bool StartsWith(const Head& head, std::size_t length, std::string_view signature,
                std::size_t at = 0) {
    return length >= at + signature.size() &&
           std::memcmp(head.data() + at, signature.data(), signature.size()) == 0;
}

// The ASF header object's identifier, as it is stored.
constexpr unsigned char AsfHeader[] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                       0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

std::optional<FileContent> Recognised(const Head& head, std::size_t length) {
    if (StartsWith(head, length, "RIFF") && StartsWith(head, length, "WAVE", 8))
        return FileContent{"WAV audio", ft_WAV};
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
