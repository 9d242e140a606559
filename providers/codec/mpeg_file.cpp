// MPEG audio (layers I to III): the first frame after any ID3v2 tag, and
// the Xing or VBRI header it may carry. A constant-bit-rate stream reports
// the rate of its frame header; only a variable one reports an average.
#include "audio_file_formats.h"

#include <cmath>
#include <limits>
#include <taglib/id3v2framefactory.h>
#include <taglib/mpegfile.h>
#include <taglib/mpegheader.h>
#include <taglib/xingheader.h>

namespace orv::providers::codec {

namespace {

// An "Info" header is the Xing layout written into a constant-bit-rate
// stream; its byte count includes tags and padding, so its average would be
// slightly off the frame header's rate.
bool IsConstantBitRateInfo(const TagLib::ByteVector& frame) {
    const int info = frame.find("Info");
    return info >= 0 && frame.find("Xing") < 0 && frame.find("VBRI") < 0;
}

LONG AverageBitRate(const TagLib::MPEG::XingHeader& xing, const TagLib::MPEG::Header& header) {
    const double seconds =
        static_cast<double>(xing.totalFrames()) * header.samplesPerFrame() / header.sampleRate();
    const double average = std::round(static_cast<double>(xing.totalSize()) * 8.0 / seconds);
    if (!(average > 0) || average > std::numeric_limits<LONG>::max())
        ThrowInvalidFormat(u"the Xing or VBRI header gives no usable frame and byte counts");
    return static_cast<LONG>(average);
}

} // namespace

StreamProperties ReadMpegFile(TagLib::IOStream& stream) {
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    if (!file.isValid())
        ThrowInvalidFormat(u"the MPEG audio file cannot be parsed");
    const long offset = file.firstFrameOffset();
    if (offset < 0)
        ThrowInvalidFormat(u"no MPEG audio frame follows the tags");
    const TagLib::MPEG::Header header(&file, offset, true);
    if (!header.isValid() || header.sampleRate() <= 0 || header.bitrate() <= 0)
        ThrowInvalidFormat(u"the first MPEG audio frame header is not valid");

    file.seek(offset);
    const TagLib::ByteVector frame =
        file.readBlock(static_cast<unsigned long>(header.frameLength()));
    const TagLib::MPEG::XingHeader xing(frame);
    const bool variable = xing.isValid() && !IsConstantBitRateInfo(frame);

    StreamProperties properties;
    properties.sampleRate = header.sampleRate();
    properties.channels = header.channelMode() == TagLib::MPEG::Header::SingleChannel ? 1 : 2;
    properties.bitRate = variable ? AverageBitRate(xing, header) : header.bitrate() * 1000;
    properties.formatTag = header.layer() == 3 ? WaveFormatMpegLayer3 : WaveFormatMpeg;
    return properties;
}

} // namespace orv::providers::codec
