#include "support/host_values.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"

namespace orv::testing {

void PrintTo(const HostValues& v, std::ostream* out) {
    *out << "{type " << v.formatType << ", " << v.sampleRate << " Hz, " << v.channels << " ch, "
         << v.bitRate << " kbit/s, tag " << v.wavFormatTag << ", profile " << v.wmaProfile << ", "
         << v.bitsPerSample << " bits, edited " << v.edited << ", file '"
         << com::Utf16ToUtf8(v.wmaPrxFile) << "'}";
}

std::ostream& operator<<(std::ostream& out, const HostValues& values) {
    PrintTo(values, &out);
    return out;
}

HostValues ReadHostValues(_CAudioFormat& format) {
    return {com::Get(format, &_CAudioFormat::get_FormatType),
            com::Get(format, &_CAudioFormat::get_SampleRate),
            com::Get(format, &_CAudioFormat::get_Channels),
            com::Get(format, &_CAudioFormat::get_BitRate),
            com::Get(format, &_CAudioFormat::get_WAVFormatTag),
            com::Get(format, &_CAudioFormat::get_WMAProfile),
            com::Get(format, &_CAudioFormat::get_BitsPerSample),
            com::Get(format, &_CAudioFormat::get_Edited),
            com::Get(format, &_CAudioFormat::get_WMAPrxFile).str()};
}

HostValues ReadCarriedValues(_CAudioFormat& format) {
    HostValues v;
    v.formatType = com::Get(format, &_CAudioFormat::get_FormatType);
    switch (v.formatType) {
    case ft_WMA:
        v.wmaProfile = com::Get(format, &_CAudioFormat::get_WMAProfile);
        break;
    case ft_WAV:
        v.sampleRate = com::Get(format, &_CAudioFormat::get_SampleRate);
        v.channels = com::Get(format, &_CAudioFormat::get_Channels);
        v.wavFormatTag = com::Get(format, &_CAudioFormat::get_WAVFormatTag);
        break;
    case ft_MP3:
    case ft_OGG:
    case ft_MP2:
        v.sampleRate = com::Get(format, &_CAudioFormat::get_SampleRate);
        v.channels = com::Get(format, &_CAudioFormat::get_Channels);
        v.bitRate = com::Get(format, &_CAudioFormat::get_BitRate);
        break;
    default:
        break;
    }
    return v;
}

} // namespace orv::testing
