// ASF (WMA): the audio stream's properties from the header object.
#include "audio_file_formats.h"

#include <taglib/asffile.h>

namespace orv::providers::codec {

namespace {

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

    StreamProperties properties;
    properties.sampleRate = audio->sampleRate();
    properties.channels = audio->channels();
    properties.bitRate = audio->bitrate() * 1000;
    properties.formatTag = WaveFormatTagOf(audio->codec());
    return properties;
}

} // namespace orv::providers::codec
