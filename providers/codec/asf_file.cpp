// ASF (WMA): the audio stream's WAVEFORMATEX from its stream properties
// object, which gives the bit rate to the bit per second. The header's
// objects are walked by their sizes; only object headers and the one
// stream properties object are read, and that one as its own lengths say:
// the type-specific data (the WAVEFORMATEX) and the error-correction data
// after it must both lie within the object.
#include "audio_file_formats.h"
#include "wave_format.h"

#include <algorithm>
#include <optional>

namespace orv::providers::codec {

namespace {

// GUIDs as they are stored: the first three fields little-endian.
constexpr std::string_view
    HeaderObject("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
constexpr std::string_view
    StreamPropertiesObject("\x91\x07\xDC\xB7\xB7\xA9\xCF\x11\x8E\xE6\x00\xC0\x0C\x20\x53\x65", 16);
constexpr std::string_view
    AudioMedia("\x40\x9E\x69\xF8\x4D\x5B\xCF\x11\xA8\xFD\x00\x80\x5F\x5C\x44\x2B", 16);

constexpr std::size_t HeaderObjectSize = 30; // GUID, size, object count, two reserved bytes
constexpr std::size_t ObjectHeaderSize = 24; // GUID, size
// Stream properties: stream type and error-correction type GUIDs, time
// offset, the lengths of the type-specific and error-correction data, flags,
// four reserved bytes, then the two data.
constexpr std::size_t StreamTypeOffset = ObjectHeaderSize;
constexpr std::size_t TypeSpecificLengthOffset = ObjectHeaderSize + 40;
constexpr std::size_t ErrorCorrectionLengthOffset = TypeSpecificLengthOffset + 4;
constexpr std::size_t TypeSpecificOffset = ObjectHeaderSize + 54;
// Real headers hold a dozen objects; this bounds the walk through a
// header of many tiny ones.
constexpr std::uint32_t MaxObjects = 1024;

// The object's first bytes, as far as its WAVEFORMATEX goes.
std::optional<StreamProperties> AudioStreamOf(Bytes object, std::uint64_t objectSize) {
    if (object.size() < TypeSpecificOffset || !StartsWith(object, AudioMedia, StreamTypeOffset))
        return std::nullopt;
    const std::uint64_t typeSpecific = Le32(object, TypeSpecificLengthOffset);
    const std::uint64_t errorCorrection = Le32(object, ErrorCorrectionLengthOffset);
    if (TypeSpecificOffset + typeSpecific + errorCorrection > objectSize)
        return std::nullopt;
    const Bytes wave =
        object.subspan(TypeSpecificOffset, static_cast<std::size_t>(std::min<std::uint64_t>(
                                               typeSpecific, object.size() - TypeSpecificOffset)));
    const auto stream = ParseWaveFormat(wave);
    if (!stream || stream->bitRate == 0)
        return std::nullopt;
    return stream;
}

} // namespace

bool IsAsfFile(Bytes head) {
    return StartsWith(head, HeaderObject);
}

StreamProperties ReadAsfFile(FileWindow& file) {
    const Bytes top = file.lead();
    if (top.size() < HeaderObjectSize)
        ThrowInvalidFormat(u"the ASF header is cut short");
    const std::uint64_t headerSize = std::min(Le64(top, 16), file.size());
    const std::uint32_t objects = std::min(Le32(top, 24), MaxObjects);
    std::uint64_t position = HeaderObjectSize;
    for (std::uint32_t i = 0; i < objects && position + ObjectHeaderSize <= headerSize; ++i) {
        const Bytes object = file.Read(position, ObjectHeaderSize);
        if (object.size() < ObjectHeaderSize)
            break;
        const std::uint64_t size = Le64(object, 16);
        if (size < ObjectHeaderSize || size > headerSize - position)
            break;
        if (StartsWith(object, StreamPropertiesObject))
            if (const auto audio = AudioStreamOf(
                    file.Read(position, TypeSpecificOffset + WaveFormatExtensibleSize), size))
                return *audio;
        position += size;
    }
    ThrowInvalidFormat(u"the ASF header holds no readable audio stream");
}

} // namespace orv::providers::codec
