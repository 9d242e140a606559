// One encoding profile as the component answers for it, and an ordered set of
// them: a profile's number is its position in the set, counted from 1.
#pragma once

#include "orvcom/types.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::providers {

struct WmaProfile {
    std::u16string name;
    std::u16string description;
    // The wave format of the first audio stream; all 0 when there is none.
    LONG sampleRate = 0;
    LONG channels = 0;
    LONG bitsPerSample = 0;
    // Total of every audio stream, bits per second; video streams do not count.
    LONG bitRate = 0;

    bool hasAudio() const { return channels > 0; }
};

using WmaProfileSet = std::vector<WmaProfile>;

} // namespace orv::providers
