// A stand-in audio codec component that answers from a script and records
// every call, for the calling order and the failures real files cannot show.
#pragma once

#include "orvcom/types.h"

#include <string>
#include <vector>

namespace orv::testing {

struct CodecScript {
    HRESULT openResult = S_OK;
    VARIANT_BOOL isOpen = VARIANT_TRUE;
    LONG bitRate = 128000; // bits per second
    LONG channels = 2;
    LONG sampleRate = 44100;
    LONG formatTag = 1;
    // The call named here fails with failure and a description of its own.
    std::string failingCall;
    HRESULT failure = E_FAIL;

    int instancesCreated = 0;
    std::vector<std::string> calls; // "OpenFile(<path>,0,1)", "get_IsOpen", ...
};

// The script that every instance follows; reset by each test.
CodecScript& Codec();

HRESULT CreateScriptedCodec(REFIID riid, void** ppv);

} // namespace orv::testing
