// CAudioFormat through the component boundary: the library and the providers
// module registered in a private registry, a scripted WMA profile component
// registered in-process in place of the real one, and a first object created
// by ProgID with a sink connected to its Edited events.
#pragma once

#include "hosted_format.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace orv::testing {

class FormatFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh object with the defaults of a new CAudioFormat, its events recorded.
    static HostedFormat NewFormat() { return HostedFormat::Create(); }
    // Removes the ProgID from the registry, as if the component was never
    // installed. Services already created on a thread stay with that thread.
    static void Uninstall(const char16_t* progId);
    // A fresh script for the profile component: profile n is "Profile n"
    // ("Profile n of <file>" once a file is loaded), 22,050 Hz mono at
    // 32 kbit/s with 16 bits, and a failing call fails with 0x80040001.
    static void ResetProfiles();

    RegistrySandbox sandbox;
    std::optional<StandIn> profiles;
    HostedFormat format;
};

// Sets the numeric locale variables for its lifetime, restoring them after.
class NumericLocale {
public:
    explicit NumericLocale(const char* name);
    ~NumericLocale();
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

private:
    std::optional<std::string> saved_[3];
};

std::string Utf8(std::u16string_view text);

// A _CAudioFormat of some other implementation whose Serialisation cannot be
// read: that read fails with the status given, and every other member is
// not implemented, so a Merge from it can use nothing else.
com::ComPtr<_CAudioFormat> CreateUnreadableFormat(HRESULT failure);

} // namespace orv::testing
