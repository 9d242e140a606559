// Runs an action that must fail, and gives the status it failed with.
#pragma once

#include "orvcom/com_error.h"

#include <functional>

namespace orv::testing {

inline HRESULT FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const com::ComError& error) {
        return error.status();
    }
    return S_OK;
}

} // namespace orv::testing
