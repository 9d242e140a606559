// How the chooser lists a WMA profile's name, for a host that lists profiles
// the same way: video profiles left out, "Audio for " removed, proper case.
#pragma once

#include <string>
#include <string_view>

namespace orv::cli {

// False for a name that contains "video" in any case.
bool IsListedProfile(std::u16string_view name);

// The name without every "Audio for " (exact case), lower case but for the
// first letter of each word; words start after blanks and control breaks.
std::u16string ListedProfileName(std::u16string_view name);

} // namespace orv::cli
