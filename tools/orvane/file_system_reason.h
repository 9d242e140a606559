// Why a file cannot be read, as far as the file system can tell, and what the
// user can do about it: for the commands whose component only says that it
// could not read the file.
#pragma once

#include <optional>
#include <string>

namespace orv::cli {

// The reason (no such file, a folder that cannot be searched, permission to
// read, a folder or other non-file, an empty file), or nothing when the file
// system lets the user read the file.
std::optional<std::string> FileSystemReason(const std::string& file);

} // namespace orv::cli
