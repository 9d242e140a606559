// The word the description gives a channel count: the description's own, and
// that of a host that writes a file's values in the description's style.
#pragma once

#include "orvane/orvane.h"

#include <string_view>

namespace orv::format {

constexpr std::u16string_view ChannelWord(LONG channels) {
    switch (channels) {
    case MONO:
        return u"Mono";
    case STEREO:
        return u"Stereo";
    default:
        return {};
    }
}

} // namespace orv::format
