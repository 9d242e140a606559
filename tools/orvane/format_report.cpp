#include "format_report.h"

#include "error_text.h"
#include "json.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "orvlocale/number_format.h"

#include <cstdint>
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
    const std::string note = computed.note.empty() ? "" : " (" + computed.note + ")";
    if constexpr (std::is_same_v<T, std::u16string>)
        return orv::com::Utf16ToUtf8(*computed.value) + note;
    else
        return std::to_string(*computed.value) + note;
}

std::u16string_view ChannelWord(LONG channels) {
    switch (channels) {
    case MONO:
        return u"Mono";
    case STEREO:
        return u"Stereo";
    default:
        return {};
    }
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
        .wmaProfile = Read(format, &_CAudioFormat::get_WMAProfile),
    };
}

void FillInFromTheFile(FormatReport& report) {
    if (report.formatType != ft_WMA || report.wmaProfile != 0)
        return;
    report.description = {.value = u"Windows Media Audio; " +
                                   orv::locale::FormatGroupedNumber(report.sampleRate) + u"Hz; " +
                                   std::u16string(ChannelWord(report.channels)) + u"; " +
                                   orv::com::DecimalText(report.bitRate) + u"kbps",
                          .problem = {},
                          .note = "the file's values: no WMA profile applies"};
    // As for a profile: its bits per second, in thousands, divided by 8.
    report.bytesPerSecond = {.value = static_cast<LONG>(std::int64_t{report.bitRate} * 1000 / 8),
                             .problem = {},
                             .note = "from the file's bit rate"};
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
        if (!computed.note.empty())
            json.add(std::string(key) + "Note", orv::com::Utf8ToUtf16(computed.note));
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
