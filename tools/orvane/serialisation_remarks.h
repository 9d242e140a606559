// What a person may not expect of a serialisation text: the component reads
// any text without complaint (unknown keys are ignored, a type word it does
// not know gives no type, a value without a number reads as 0), so format
// tells the person which parts it passed over or read as 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv::cli {

// One sentence for each key that is not recognised and each value that
// reads otherwise than written, in the order of the text; none for a text
// that says what it means.
std::vector<std::string> SerialisationRemarks(std::string_view text);

} // namespace orv::cli
