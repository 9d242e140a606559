// How the profile list shows a WMA profile's name: the dialog's rule, and
// that of a host that lists profiles the same way.
#pragma once

#include <string>
#include <string_view>

namespace orv::chooser {

// Whether the name, in lower case, contains "video" anywhere.
bool IsVideoProfile(std::u16string_view name);

// The name without any "Audio for " (exact case, blank included), in proper
// case: lower case except the first letter of each word, a word starting at
// the beginning and after a blank, tab, line feed, vertical tab, form feed,
// carriage return or NUL.
std::u16string ProfileEntryText(std::u16string_view name);

} // namespace orv::chooser
