// WAV: the fmt chunk, read from the RIFF chunk list. The byte rate and the
// format tag come from the chunk as written, not from a figure rounded to
// kbit/s. A file cut short inside its audio still has its format, as a
// recording that stopped abruptly does.
#include "audio_file_formats.h"

#include <limits>
#include <optional>
#include <taglib/wavfile.h>

namespace orv::providers::codec {

namespace {

// The chunk list is open to subclasses only.
class WaveChunks : public TagLib::RIFF::WAV::File {
public:
    explicit WaveChunks(TagLib::IOStream& stream) : File(&stream, false) {}

    std::optional<TagLib::ByteVector> Chunk(const char* name) {
        for (unsigned int i = 0; i < chunkCount(); ++i)
            if (chunkName(i) == name)
                return chunkData(i);
        return std::nullopt;
    }
};

// WAVEFORMATEX, then for WAVE_FORMAT_EXTENSIBLE the sub-format GUID whose
// first two bytes are the format tag of the actual coding.
constexpr unsigned int FormatSize = 16;
constexpr unsigned int ExtensibleSize = 40;
constexpr unsigned int SubFormatOffset = 24;

} // namespace

StreamProperties ReadWaveFile(TagLib::IOStream& stream) {
    WaveChunks file(stream);
    if (!file.isValid())
        ThrowInvalidFormat(u"the RIFF chunk list is damaged or cut short");
    const auto fmt = file.Chunk("fmt ");
    if (!fmt || fmt->size() < FormatSize)
        ThrowInvalidFormat(u"the WAV file has no complete fmt chunk");

    const unsigned int channels = fmt->toUShort(2, false);
    const unsigned int sampleRate = fmt->toUInt(4, false);
    const unsigned long long byteRate = fmt->toUInt(8, false);
    constexpr auto largest = static_cast<unsigned long long>(std::numeric_limits<LONG>::max());
    if (channels == 0 || sampleRate == 0 || sampleRate > largest || byteRate * 8 > largest)
        ThrowInvalidFormat(
            u"the fmt chunk gives no usable channel count, sample rate or byte rate");

    LONG tag = fmt->toUShort(0, false);
    if (tag == WaveFormatExtensible && fmt->size() >= ExtensibleSize)
        tag = fmt->toUShort(SubFormatOffset, false);
    return {static_cast<LONG>(sampleRate), static_cast<LONG>(channels),
            static_cast<LONG>(byteRate * 8), tag};
}

} // namespace orv::providers::codec
