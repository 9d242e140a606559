// A scripted WMA profile component, created by CreateScriptedProfiles: it
// records every call, offers the profiles of the script and fails the calls
// the script names.
#pragma once

#include "support/scripted_call.h"

#include <optional>
#include <string>

namespace orv::testing {

struct Profile {
    std::u16string name;
    LONG sampleRate = 0;
    LONG channels = 0;
    std::u16string description;
    LONG bitRate = 0; // bits per second
    LONG bitsPerSample = 0;
};

struct ProfileScript : CallScript {
    // Numbered from 1; any other number is refused with E_INVALIDARG.
    std::vector<Profile> profiles;
    // When set, every number selects this profile instead, named
    // "<name> <number>", followed by " of <file>" once a file is loaded.
    std::optional<Profile> everyNumber;
};

// The script that every instance follows; reset it per test.
ProfileScript& Profiles();

HRESULT CreateScriptedProfiles(REFIID riid, void** ppv);

} // namespace orv::testing
