// An audio format object as the component holds one, with the Edited events
// it raises, and the status of a call that may fail.
#pragma once

#include "format/audio_format.h"
#include "orvcom/com_error.h"

#include <vector>

namespace orv::byte_rate_test {

struct FormatUnderTest {
    std::vector<VARIANT_BOOL> events;
    format::AudioFormat format{[this](VARIANT_BOOL value) { events.push_back(value); }, nullptr};
};

// S_OK when the call returns, else the status of the error it throws.
template <class Call> HRESULT StatusOf(Call call) {
    try {
        call();
        return S_OK;
    } catch (const com::ComError& error) {
        return error.status();
    }
}

} // namespace orv::byte_rate_test
