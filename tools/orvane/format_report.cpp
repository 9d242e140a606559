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

using orv::com::Get;

template <class T, class Read> Computed<T> Compute(Read read) {
    try {
        return {.value = read(), .problem = {}};
    } catch (const orv::com::ComError& error) {
        return {.value = std::nullopt, .problem = ErrorText(error)};
    }
}

// The text with a note after it in brackets, if there is one.
std::string Noted(std::string text, std::string_view note) {
    if (note.empty())
        return text;
    return text + (text.empty() ? "(" : " (") + std::string(note) + ")";
}

template <class T> std::string Shown(const Computed<T>& computed) {
    if (!computed.value)
        return "unavailable (" + computed.problem + ")";
    if constexpr (std::is_same_v<T, std::u16string>)
        return Noted(orv::com::Utf16ToPath(*computed.value), computed.note);
    else
        return Noted(std::to_string(*computed.value), computed.note);
}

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

FormatReport ValuesOf(_CAudioFormat& format) {
    return {
        .description = {},
        .serialisation = Get(format, &_CAudioFormat::get_Serialisation).str(),
        .bytesPerSecond = {},
        .formatType = Get(format, &_CAudioFormat::get_FormatType),
        .sampleRate = Get(format, &_CAudioFormat::get_SampleRate),
        .channels = Get(format, &_CAudioFormat::get_Channels),
        .bitRate = Get(format, &_CAudioFormat::get_BitRate),
        .wavFormatTag = Get(format, &_CAudioFormat::get_WAVFormatTag),
        .wmaProfile = Get(format, &_CAudioFormat::get_WMAProfile),
        .bitsPerSample = Get(format, &_CAudioFormat::get_BitsPerSample),
    };
}

void AskFigures(_CAudioFormat& format, FormatReport& report) {
    report.description =
        Compute<std::u16string>([&] { return Get(format, &_CAudioFormat::get_description).str(); });
    report.bytesPerSecond =
        Compute<LONG>([&] { return Get(format, &_CAudioFormat::get_BytesPerSecond); });
}

FormatReport ReportOf(_CAudioFormat& format) {
    FormatReport report = ValuesOf(format);
    AskFigures(format, report);
    return report;
}

void PrintReport(std::ostream& out, const FormatReport& report, std::string_view indent) {
    // One write a report: the stream's own work is per call, not per byte.
    std::string block;
    block.reserve(256);
    const auto line = [&](std::string_view label, std::string_view text) {
        block += indent;
        block += label;
        AppendPrintable(block, text);
        block += '\n';
    };
    line("Description:   ", Noted(Shown(report.description), report.formatTypeNote));
    line("Serialisation: ", orv::com::Utf16ToPath(report.serialisation));
    line("Bytes/second:  ", Shown(report.bytesPerSecond));
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

void AddReport(JsonObject& json, const FormatReport& report) {
    AddComputed(json, "description", report.description);
    if (!report.formatTypeNote.empty())
        json.add("formatTypeNote", orv::com::Utf8ToUtf16(report.formatTypeNote));
    json.add("serialisation", report.serialisation);
    AddComputed(json, "bytesPerSecond", report.bytesPerSecond);
    json.add("formatType", report.formatType)
        .add("sampleRate", report.sampleRate)
        .add("channels", report.channels)
        .add("bitRate", report.bitRate)
        .add("wavFormatTag", report.wavFormatTag)
        .add("wmaProfile", report.wmaProfile)
        .add("bitsPerSample", report.bitsPerSample);
    if (report.waveFile) {
        if (report.waveFile->bitsPerSample)
            json.add("fileBitsPerSample", *report.waveFile->bitsPerSample);
        json.add("fileBytesPerSecond", report.waveFile->bytesPerSecond);
    }
}

} // namespace orv::cli
