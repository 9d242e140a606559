// Ogg Vorbis: the identification header's nominal bit rate; a stream that
// gives none reports its average over the file.
#include "audio_file_formats.h"

#include <cmath>
#include <limits>
#include <taglib/vorbisfile.h>

namespace orv::providers::codec {

namespace {

LONG AverageBitRate(TagLib::Ogg::Vorbis::File& file, int milliseconds) {
    if (milliseconds <= 0)
        ThrowInvalidFormat(u"the Ogg Vorbis stream gives neither a nominal bit rate nor a length");
    const double average =
        std::round(static_cast<double>(file.length()) * 8.0 * 1000.0 / milliseconds);
    return average > std::numeric_limits<LONG>::max() ? std::numeric_limits<LONG>::max()
                                                      : static_cast<LONG>(average);
}

} // namespace

StreamProperties ReadOggVorbisFile(TagLib::IOStream& stream) {
    TagLib::Ogg::Vorbis::File file(&stream, true, TagLib::AudioProperties::Average);
    const auto* audio = file.audioProperties();
    if (!file.isValid() || !audio || audio->sampleRate() <= 0 || audio->channels() <= 0)
        ThrowInvalidFormat(u"the Ogg Vorbis headers are damaged or cut short");

    StreamProperties properties;
    properties.sampleRate = audio->sampleRate();
    properties.channels = audio->channels();
    properties.bitRate = audio->bitrateNominal() > 0
                             ? audio->bitrateNominal()
                             : AverageBitRate(file, audio->lengthInMilliseconds());
    // Vorbis has no registered WAVE format tag.
    properties.formatTag = WaveFormatUnknown;
    return properties;
}

} // namespace orv::providers::codec
