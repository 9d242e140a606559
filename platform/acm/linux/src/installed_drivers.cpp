// The installed drivers. The PCM converter comes first, so that a suggestion
// that leaves the tag open stays PCM when the source is PCM.
#include "driver.h"

namespace orv::acm {

std::span<const Driver* const> InstalledDrivers() {
    static const Driver* const drivers[] = {&PcmConverter(), &ImaAdpcmCodec()};
    return drivers;
}

} // namespace orv::acm
