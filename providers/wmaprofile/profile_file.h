// Profile files: reading one from disk and turning its XML into profiles.
// Every failure throws orv::com::ComError with a description naming the file.
#pragma once

#include "wma_profile.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orv::providers {

// Profile files are a few kilobytes; anything near this is not one.
inline constexpr std::size_t MaxProfileFileSize = 4 * 1024 * 1024;

// The whole file at utf8Path, opened as given (no shell, no expansion). A
// missing file is run-time error 53; one that cannot be read, or is not a
// regular file, is 75; one larger than MaxProfileFileSize is E_FAIL.
std::string ReadProfileFile(const std::string& utf8Path);

// The profiles of a file's text, in file order. Malformed XML, a value out of
// range or a file without an audio profile is E_FAIL, with the line and
// column where one applies.
WmaProfileSet ParseProfileFile(std::string_view text, const std::string& utf8Path);

} // namespace orv::providers
