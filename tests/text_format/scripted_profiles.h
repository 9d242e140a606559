// A scripted WMA profile component, registered in-process under its ProgID:
// it records every call, names profile n "Profile n" (or "Profile n of
// <file>" once a file is loaded), and fails the operation it is told to.
#pragma once

#include "orvcom/types.h"

#include <string>
#include <vector>

namespace orv::testing {

struct ProfileScript {
    std::vector<std::string> calls;
    std::string failing;                   // the name of the operation that fails, if any
    HRESULT failure = ORV_HR(0x80040001u); // what it fails with
    int alive = 0;                         // instances not yet released
};

// The one script the registered class follows; reset it per test.
ProfileScript& Profiles();

HRESULT CreateScriptedProfiles(REFIID riid, void** ppv);

} // namespace orv::testing
