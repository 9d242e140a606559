// What describe and format tell about one CAudioFormat: its description, its
// serialisation text, its bytes per second and the values behind them.
#pragma once

#include "orvane/orvane.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace orvane {

struct FormatReport {
    std::u16string description;
    std::u16string serialisation;
    LONG bytesPerSecond;
    LONG formatType;
    LONG sampleRate;
    LONG channels;
    LONG bitRate;
    LONG wavFormatTag;
};

// Reads every value through _CAudioFormat; a failing read throws ComError.
FormatReport ReportOf(_CAudioFormat& format);

// Three labelled lines, each after indent.
void PrintReport(std::ostream& out, const FormatReport& report, std::string_view indent);

// One JSON object; file is the name as the user gave it.
std::string JsonReport(std::u16string_view file, const FormatReport& report);

} // namespace orvane
