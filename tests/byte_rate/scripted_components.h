// Stand-ins for the outside components that BytesPerSecond and
// UpdateDerivedValues create: they record every call with its arguments,
// answer what the test scripts, fail the operations it names, and count
// their instances.
#pragma once

#include "orvcom/types.h"
#include "support/registry_sandbox.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orv::byte_rate_test {

struct Script {
    std::vector<std::string> calls;
    std::set<std::string> failing; // operation names that answer E_FAIL
    int created = 0;
    int alive = 0;
};

struct CodecScript : Script {
    LONG streamBitRate = 0;
};

struct ProfileScript : Script {
    LONG sampleRate = 0;
    LONG channels = 0;
    LONG bitRate = 0;
    LONG bitsPerSample = 0;
};

// The scripts the stand-ins of this process follow; reset by InstalledStandIns.
CodecScript& Codec();
ProfileScript& Profiles();

// Registers the stand-ins for the lifetime of the object, in a private
// registry: the codec and the profile component as asked, and file services
// that find every file.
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
