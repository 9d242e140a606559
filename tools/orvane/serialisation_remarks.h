// What a person may not expect of a serialisation text: the component reads
// any text without complaint (unknown keys are ignored, a type word it does
// not know gives no type, a value reads as whatever number it begins with, or
// as 0), so format tells the person which parts it passed over and what it
// read where the text says something else.
#pragma once

#include "format_report.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::cli {

// One sentence for each key that is not recognised and each value that the
// component read (as the report shows) otherwise than plain decimal digits
// say, in the order of the text; none for a text that says what it means.
std::vector<std::string> SerialisationRemarks(std::string_view text, const FormatReport& read);

// Writes the text to the object's Serialisation. A text the component
// refuses gives the reason, naming the key and value it stumbled on where a
// text of that pair alone fails too.
std::optional<std::string> WriteSerialisation(_CAudioFormat& format, const std::string& text);

} // namespace orv::cli
