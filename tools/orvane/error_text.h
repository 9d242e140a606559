// Text for one line on a terminal: a failure that a component reported, why
// a file cannot be read as far as the file system can tell, and any text a
// user or a file gave (a file name, a serialisation text), which may hold
// line breaks and control characters.
#pragma once

#include "orvcom/com_error.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv::cli {

// The component's description and its status, for example
// "Overflow (0x800A0006)".
std::string ErrorText(const orv::com::ComError& error);

// Why a file cannot be read and what the user can do about it, for the
// commands whose component only says that it could not read the file: the
// reason (no such file, a folder that cannot be searched, permission to read,
// a folder or other non-file, an empty file), or nothing when the file system
// lets the user read the file.
std::optional<std::string> FileSystemReason(const std::string& file);

// The text with every control character as an escape (\n, \r, \t, \xHH;
// U+0080 to U+009F as \u0080 to \u009F), so that it stays one line and
// cannot steer the terminal; every other byte, well-formed UTF-8 or not,
// stays as given.
std::string Printable(std::string_view text);
// The same, appended to shown.
void AppendPrintable(std::string& shown, std::string_view text);

// "orvane COMMAND: message" on standard error, one line.
void Complain(std::string_view context, std::string_view message);

} // namespace orv::cli
