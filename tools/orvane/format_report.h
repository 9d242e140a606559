// What describe and format tell about one CAudioFormat: its description, its
// serialisation text, its bytes per second and the values behind them.
#pragma once

#include "orvane/orvane.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace orv::cli {

// A value the component computes, or why it could not; a note says where a
// value comes from when the component did not give it.
template <class T> struct Computed {
    std::optional<T> value;
    std::string problem;
    std::string note = {};
};

struct FormatReport {
    Computed<std::u16string> description;
    std::u16string serialisation;
    Computed<LONG> bytesPerSecond;
    LONG formatType;
    LONG sampleRate;
    LONG channels;
    LONG bitRate;
    LONG wavFormatTag;
    LONG wmaProfile;
};

// Reads every value through _CAudioFormat. A failing description or byte rate
// is kept in the report; any other failing read throws ComError.
FormatReport ReportOf(_CAudioFormat& format);

// A WMA file carries no profile number, so its format has neither
// description nor byte rate: they are made from the values the file gives,
// in the description's style, and marked as such. Other reports stay.
void FillInFromTheFile(FormatReport& report);

// Three labelled lines, each after indent; a value that could not be
// computed reads "unavailable" with the component's reason, a noted value
// has its note after it in brackets.
void PrintReport(std::ostream& out, const FormatReport& report, std::string_view indent);

// One JSON object; file is the name as the user gave it. A noted value has
// a "<key>Note" member beside it.
std::string JsonReport(std::u16string_view file, const FormatReport& report);

} // namespace orv::cli
