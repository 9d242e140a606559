// The outside components that BytesPerSecond and UpdateDerivedValues create,
// scripted: the codec and the profile component record every call with its
// arguments, answer what the test scripts, fail the operations it names, and
// count their instances.
#pragma once

#include "support/registry_sandbox.h"
#include "support/scripted_codec.h"
#include "support/scripted_profiles.h"

#include <optional>

namespace orv::byte_rate_test {

using testing::Codec;
using testing::Profiles;

// Registers the stand-ins for the lifetime of the object, in a private
// registry: the codec and the profile component as asked, and file services
// that find every file. Every profile number selects the one profile whose
// values a test sets in Profiles().everyNumber.
class InstalledStandIns {
public:
    explicit InstalledStandIns(bool codec = true, bool profiles = true);

private:
    testing::RegistrySandbox sandbox_;
    std::optional<testing::StandIn> codec_;
    std::optional<testing::StandIn> profiles_;
    testing::StandIn files_;
};

} // namespace orv::byte_rate_test
