// Command-line values of the interface's enumerations: a number, or names
// without regard to case, either the short ones ("wav", "samplerate") or the
// enumeration's member names ("ft_WAV", "FF_SAMPLERATESELECTION"). Sets are
// comma-separated lists whose members combine with OR. A value that is none
// of these is a UsageError naming what.
#pragma once

#include "orvane/orvane.h"

#include <string_view>

namespace orv::cli {

// A whole number in the 32-bit signed range: decimal, or hexadecimal after "0x".
LONG ParseWholeNumber(std::string_view text, std::string_view what);

// A set of format types, for example "wav,mp3", "all" or "-5".
LONG ParseFormatTypes(std::string_view text);

// A set of chooser flags, for example "samplerate,channels", "all" or "0".
LONG ParseChooserFlags(std::string_view text);

// One format type, for example "mp3" or "4".
LONG ParseFormatType(std::string_view text);

// A channel count: a number, "mono" or "stereo".
LONG ParseChannels(std::string_view text);

} // namespace orv::cli
