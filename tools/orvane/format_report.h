// What describe and format tell about one CAudioFormat: its description, its
// serialisation text, its bytes per second and the values behind them.
#pragma once

#include "orvane/orvane.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace orv::cli {

// A value the component computes, or why it could not: a WMA format without a
// profile, as reading a WMA file gives, has neither description nor byte rate.
template <class T> struct Computed {
    std::optional<T> value;
    std::string problem;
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
};

// Reads every value through _CAudioFormat. A failing description or byte rate
// is kept in the report; any other failing read throws ComError.
FormatReport ReportOf(_CAudioFormat& format);

// Three labelled lines, each after indent; a value that could not be
// computed reads "unavailable" with the component's reason.
void PrintReport(std::ostream& out, const FormatReport& report, std::string_view indent);

// One JSON object; file is the name as the user gave it.
std::string JsonReport(std::u16string_view file, const FormatReport& report);

} // namespace orv::cli
