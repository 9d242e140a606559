// An AudioFormat with the real text and file services registered in-process
// under their ProgIDs, a scripted WMA profile component, and its Edited
// events recorded.
#pragma once

#include "format/audio_format.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace orv::testing {

class FormatFixture : public ::testing::Test {
protected:
    FormatFixture();

    // A fresh object with the defaults of a new CAudioFormat, its events recorded.
    format::AudioFormat& NewFormat();

    RegistrySandbox sandbox;
    // Reset it to leave the text service uninstalled (for threads that have
    // not created theirs yet).
    std::optional<StandIn> textServices;
    std::optional<StandIn> fileServices;
    // Reset it to leave the profile component uninstalled.
    std::optional<StandIn> profiles;
    std::vector<VARIANT_BOOL> events;
    format::AudioFormat format;

private:
    std::vector<std::unique_ptr<format::AudioFormat>> more_;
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

} // namespace orv::testing
