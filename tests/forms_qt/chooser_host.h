// The chooser as a host reaches it: a CAudioFormat created by ProgID from
// the registered library, with the real outside components of the providers
// module, and ShowFormatChooser called through _CAudioFormat. The window
// presenter is the one the forms runtime picks: nothing is installed.
#pragma once

#include "orvane/orvane.h"
#include "support/host_values.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>
#include <string>

namespace orv::testing {

struct ChooserOutcome {
    HRESULT status;
    VARIANT_BOOL accepted;
    // The error information's description when the call failed.
    std::string error;
};

class ChooserHost : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string SerialisationOf(_CAudioFormat& format);
    static ChooserOutcome Show(_CAudioFormat& format, LONG allowedTypes, LONG flags);

    RegistrySandbox sandbox_;
};

} // namespace orv::testing
