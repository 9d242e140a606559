#include "format_report.h"

#include "json.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"

#include <ostream>

namespace orvane {

namespace {

using orv::com::ThrowIfFailed;

template <class Value>
LONG Read(_CAudioFormat& format, HRESULT (STDMETHODCALLTYPE _CAudioFormat::*read)(Value*)) {
    Value value{};
    ThrowIfFailed((format.*read)(&value));
    return static_cast<LONG>(value);
}

std::u16string ReadText(_CAudioFormat& format,
                        HRESULT (STDMETHODCALLTYPE _CAudioFormat::*read)(BSTR*)) {
    orv::com::Bstr text;
    ThrowIfFailed((format.*read)(text.put()));
    return text.str();
}

} // namespace

FormatReport ReportOf(_CAudioFormat& format) {
    return {
        .description = ReadText(format, &_CAudioFormat::get_description),
        .serialisation = ReadText(format, &_CAudioFormat::get_Serialisation),
        .bytesPerSecond = Read(format, &_CAudioFormat::get_BytesPerSecond),
        .formatType = Read(format, &_CAudioFormat::get_FormatType),
        .sampleRate = Read(format, &_CAudioFormat::get_SampleRate),
        .channels = Read(format, &_CAudioFormat::get_Channels),
        .bitRate = Read(format, &_CAudioFormat::get_BitRate),
        .wavFormatTag = Read(format, &_CAudioFormat::get_WAVFormatTag),
    };
}

void PrintReport(std::ostream& out, const FormatReport& report, std::string_view indent) {
    using orv::com::Utf16ToUtf8;
    out << indent << "Description:   " << Utf16ToUtf8(report.description) << '\n'
        << indent << "Serialisation: " << Utf16ToUtf8(report.serialisation) << '\n'
        << indent << "Bytes/second:  " << report.bytesPerSecond << '\n';
}

std::string JsonReport(std::u16string_view file, const FormatReport& report) {
    return JsonObject()
        .add("file", file)
        .add("description", report.description)
        .add("serialisation", report.serialisation)
        .add("bytesPerSecond", report.bytesPerSecond)
        .add("formatType", report.formatType)
        .add("sampleRate", report.sampleRate)
        .add("channels", report.channels)
        .add("bitRate", report.bitRate)
        .add("wavFormatTag", report.wavFormatTag)
        .text();
}

} // namespace orvane
