// ASF (WMA): the audio stream's WAVEFORMATEX from its stream properties
// object, which gives the bit rate to the bit per second; TagLib checks the
// header and supplies the values when the stream is described only in the
// header extension.
#include "audio_file_formats.h"

#include <limits>
#include <optional>
#include <taglib/asffile.h>

namespace orv::providers::codec {

namespace {

using TagLib::ByteVector;

// GUIDs as they are stored: the first three fields little-endian.
const ByteVector HeaderObject("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C",
                              16);
const ByteVector
    StreamPropertiesObject("\x91\x07\xDC\xB7\xB7\xA9\xCF\x11\x8E\xE6\x00\xC0\x0C\x20\x53\x65", 16);
const ByteVector AudioMedia("\x40\x9E\x69\xF8\x4D\x5B\xCF\x11\xA8\xFD\x00\x80\x5F\x5C\x44\x2B", 16);

constexpr unsigned int HeaderObjectSize = 30; // GUID, size, object count, two reserved bytes
constexpr unsigned int ObjectHeaderSize = 24; // GUID, size
constexpr unsigned int TypeSpecificOffset = ObjectHeaderSize + 54;
constexpr unsigned int WaveFormatSize = 16;

std::optional<StreamProperties> WaveFormatOfAudioStream(TagLib::ASF::File& file) {
    file.seek(0);
    const ByteVector top = file.readBlock(HeaderObjectSize);
    if (top.size() != HeaderObjectSize || top.mid(0, 16) != HeaderObject)
        return std::nullopt;
    const unsigned long long headerSize = top.toLongLong(16, false);
    const unsigned int objects = top.toUInt(24, false);
    unsigned long long position = HeaderObjectSize;
    for (unsigned int i = 0; i < objects && position + ObjectHeaderSize <= headerSize; ++i) {
        file.seek(static_cast<long>(position));
        const ByteVector object = file.readBlock(ObjectHeaderSize);
        if (object.size() != ObjectHeaderSize)
            return std::nullopt;
        const unsigned long long size = object.toLongLong(16, false);
        if (size < ObjectHeaderSize || position + size > headerSize)
            return std::nullopt;
        if (object.mid(0, 16) == StreamPropertiesObject &&
            size >= TypeSpecificOffset + WaveFormatSize) {
            const ByteVector data =
                file.readBlock(TypeSpecificOffset + WaveFormatSize - ObjectHeaderSize);
            const ByteVector wave = data.mid(TypeSpecificOffset - ObjectHeaderSize);
            if (data.mid(0, 16) == AudioMedia && wave.size() == WaveFormatSize) {
                const unsigned long long bitRate = 8ULL * wave.toUInt(8, false);
                const unsigned int sampleRate = wave.toUInt(4, false);
                if (bitRate > std::numeric_limits<LONG>::max() ||
                    sampleRate > static_cast<unsigned int>(std::numeric_limits<LONG>::max()))
                    return std::nullopt;
                return StreamProperties{static_cast<LONG>(sampleRate), wave.toUShort(2, false),
                                        static_cast<LONG>(bitRate), wave.toUShort(0, false)};
            }
        }
        position += size;
    }
    return std::nullopt;
}

LONG WaveFormatTagOf(TagLib::ASF::Properties::Codec codec) {
    switch (codec) {
    case TagLib::ASF::Properties::WMA1:
        return 0x0160;
    case TagLib::ASF::Properties::WMA2:
        return 0x0161;
    case TagLib::ASF::Properties::WMA9Pro:
        return 0x0162;
    case TagLib::ASF::Properties::WMA9Lossless:
        return 0x0163;
    default:
        return WaveFormatUnknown;
    }
}

} // namespace

StreamProperties ReadAsfFile(TagLib::IOStream& stream) {
    TagLib::ASF::File file(&stream, true);
    const auto* audio = file.audioProperties();
    if (!file.isValid() || !audio || audio->sampleRate() <= 0 || audio->channels() <= 0)
        ThrowInvalidFormat(u"the ASF header holds no readable audio stream");
    if (const auto wave = WaveFormatOfAudioStream(file);
        wave && wave->sampleRate > 0 && wave->channels > 0 && wave->bitRate > 0)
        return *wave;
    // TagLib knows the rate only to the kbit/s, and takes it from the header
    // as it stands: a damaged one can claim more than bits per second can hold.
    if (audio->bitrate() > std::numeric_limits<LONG>::max() / 1000)
        ThrowInvalidFormat(u"the ASF header claims a bit rate beyond 2^31 bits per second");
    return {audio->sampleRate(), audio->channels(), audio->bitrate() * 1000,
            WaveFormatTagOf(audio->codec())};
}

} // namespace orv::providers::codec
