// The values a host reads of a CAudioFormat, as one record that tests
// compare and print.
#pragma once

#include "orvane/orvane.h"

#include <ostream>
#include <string>

namespace orv::testing {

struct HostValues {
    LONG formatType = 0;
    LONG sampleRate = 0;
    LONG channels = 0;
    LONG bitRate = 0;
    LONG wavFormatTag = 0;
    LONG wmaProfile = 0;
    SHORT bitsPerSample = 0;
    VARIANT_BOOL edited = VARIANT_FALSE;
    std::u16string wmaPrxFile = {};
    bool operator==(const HostValues&) const = default;
};
void PrintTo(const HostValues& values, std::ostream* out);
std::ostream& operator<<(std::ostream& out, const HostValues& values);

// Every property, each read through _CAudioFormat; a read that fails throws.
HostValues ReadHostValues(_CAudioFormat& format);

// Only what the format type carries, the rest left at zero: the profile of
// WMA; the sample rate, channels and tag of WAV; the sample rate, channels
// and bit rate of MP3, Ogg and MP2. Reads nothing that could ask a component.
HostValues ReadCarriedValues(_CAudioFormat& format);

} // namespace orv::testing
