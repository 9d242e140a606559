// The registry file's end line as its format defines it, so that tests and
// fuzz targets can hand the reader bodies of their own making with the
// checksum it expects.
#pragma once

#include <string>
#include <string_view>

namespace orv::testing {

// body followed by "end <FNV-1a 64 of body in 16 hex digits>\n".
std::string WithRegistryEndLine(std::string_view body);

} // namespace orv::testing
