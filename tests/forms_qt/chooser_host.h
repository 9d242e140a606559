// The chooser as a host reaches it: a CAudioFormat created by ProgID from
// the registered library, with the real outside components of the providers
// module, and ShowFormatChooser called through _CAudioFormat. The window
// presenter is the one the forms runtime picks: nothing is installed.
#pragma once

#include "orvane/orvane.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace orv::testing {

// What a host reads of a format object.
struct HostValues {
    LONG type = 0;
    LONG sampleRate = 0;
    LONG channels = 0;
    LONG bitRate = 0;
    LONG tag = 0;
    bool operator==(const HostValues&) const = default;
};
std::ostream& operator<<(std::ostream& out, const HostValues& values);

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

    static HostValues ValuesOf(_CAudioFormat& format);
    static std::string SerialisationOf(_CAudioFormat& format);
    static ChooserOutcome Show(_CAudioFormat& format, LONG allowedTypes, LONG flags);

    RegistrySandbox sandbox_;
};

} // namespace orv::testing
