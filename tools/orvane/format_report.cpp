#include "format_report.h"

#include "error_text.h"
#include "json.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"

#include <ostream>
#include <type_traits>

namespace orv::cli {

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

template <class T, class Read> Computed<T> Compute(Read read) {
    try {
        return {.value = read(), .problem = {}};
    } catch (const orv::com::ComError& error) {
        return {.value = std::nullopt, .problem = ErrorText(error)};
    }
}

template <class T> std::string Shown(const Computed<T>& computed) {
    if (!computed.value)
        return "unavailable (" + computed.problem + ")";
    if constexpr (std::is_same_v<T, std::u16string>)
        return orv::com::Utf16ToUtf8(*computed.value);
    else
        return std::to_string(*computed.value);
}

} // namespace

FormatReport ReportOf(_CAudioFormat& format) {
    return {
        .description = Compute<std::u16string>(
            [&] { return ReadText(format, &_CAudioFormat::get_description); }),
        .serialisation = ReadText(format, &_CAudioFormat::get_Serialisation),
        .bytesPerSecond =
            Compute<LONG>([&] { return Read(format, &_CAudioFormat::get_BytesPerSecond); }),
        .formatType = Read(format, &_CAudioFormat::get_FormatType),
        .sampleRate = Read(format, &_CAudioFormat::get_SampleRate),
        .channels = Read(format, &_CAudioFormat::get_Channels),
        .bitRate = Read(format, &_CAudioFormat::get_BitRate),
        .wavFormatTag = Read(format, &_CAudioFormat::get_WAVFormatTag),
    };
}

void PrintReport(std::ostream& out, const FormatReport& report, std::string_view indent) {
    using orv::com::Utf16ToUtf8;
    out << indent << "Description:   " << Shown(report.description) << '\n'
        << indent << "Serialisation: " << Utf16ToUtf8(report.serialisation) << '\n'
        << indent << "Bytes/second:  " << Shown(report.bytesPerSecond) << '\n';
}

namespace {
// The value, or null beside a "<key>Problem" member with the reason.
template <class T>
void AddComputed(JsonObject& json, std::string_view key, const Computed<T>& computed) {
    if (computed.value) {
        json.add(key, *computed.value);
        return;
    }
    json.addNull(key);
    json.add(std::string(key) + "Problem", orv::com::Utf8ToUtf16(computed.problem));
}
} // namespace

std::string JsonReport(std::u16string_view file, const FormatReport& report) {
    JsonObject json;
    json.add("file", file);
    AddComputed(json, "description", report.description);
    json.add("serialisation", report.serialisation);
    AddComputed(json, "bytesPerSecond", report.bytesPerSecond);
    return json.add("formatType", report.formatType)
        .add("sampleRate", report.sampleRate)
        .add("channels", report.channels)
        .add("bitRate", report.bitRate)
        .add("wavFormatTag", report.wavFormatTag)
        .text();
}

} // namespace orv::cli
