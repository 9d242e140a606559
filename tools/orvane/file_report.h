// What describe tells of a file beyond the format that ReadFromAudioFile
// took from it: a WMA file's own values where no profile applies, a WAV
// file's own byte rate and bits per sample, and content of another type than
// the name's extension gives.
#pragma once

#include "format_report.h"

#include <string>

namespace orv::cli {

// The report of a format just read from file. Asks the component only for
// what it shows: a WMA format without a profile has neither description nor
// byte rate of its own, so both are made from the file's values, marked so.
FormatReport ReportOfFile(_CAudioFormat& format, const std::string& file);

} // namespace orv::cli
