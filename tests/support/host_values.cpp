#include "support/host_values.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"

namespace orv::testing {

namespace {

template <class T>
T Read(_CAudioFormat& format, HRESULT (STDMETHODCALLTYPE _CAudioFormat::*get)(T*)) {
    T value{};
    com::ThrowIfFailed((format.*get)(&value));
    return value;
}

} // namespace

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
    com::Bstr path;
    com::ThrowIfFailed(format.get_WMAPrxFile(path.put()));
    return {Read(format, &_CAudioFormat::get_FormatType),
            Read(format, &_CAudioFormat::get_SampleRate),
            Read(format, &_CAudioFormat::get_Channels),
            Read(format, &_CAudioFormat::get_BitRate),
            Read(format, &_CAudioFormat::get_WAVFormatTag),
            Read(format, &_CAudioFormat::get_WMAProfile),
            Read(format, &_CAudioFormat::get_BitsPerSample),
            Read(format, &_CAudioFormat::get_Edited),
            path.str()};
}

HostValues ReadCarriedValues(_CAudioFormat& format) {
    HostValues v;
    v.formatType = Read(format, &_CAudioFormat::get_FormatType);
    switch (v.formatType) {
    case ft_WMA:
        v.wmaProfile = Read(format, &_CAudioFormat::get_WMAProfile);
        break;
    case ft_WAV:
        v.sampleRate = Read(format, &_CAudioFormat::get_SampleRate);
        v.channels = Read(format, &_CAudioFormat::get_Channels);
        v.wavFormatTag = Read(format, &_CAudioFormat::get_WAVFormatTag);
        break;
    case ft_MP3:
    case ft_OGG:
    case ft_MP2:
        v.sampleRate = Read(format, &_CAudioFormat::get_SampleRate);
        v.channels = Read(format, &_CAudioFormat::get_Channels);
        v.bitRate = Read(format, &_CAudioFormat::get_BitRate);
        break;
    default:
        break;
    }
    return v;
}

} // namespace orv::testing
