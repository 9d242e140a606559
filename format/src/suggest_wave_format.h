// The WAV byte rate comes from the format that the Audio Compression Manager
// suggests for the object's tag, channel count and rate.
#pragma once

#include "orvacm/acm.h"

namespace orv::format {

// The record both sides of the suggestion start from: the given tag, channel
// count and rate at 16 bits per sample, cbSize 0. Throws run-time error 6
// when the tag or the channel count does not fit 16 bits, or the byte rate or
// block size does not fit its field.
WAVEFORMATEX SixteenBitRecord(LONG tag, LONG channels, LONG samplesPerSec);

// Overwrites the record with the suggested format of its tag, channel count
// and rate; with the template, whose byte rate is 0, when there is none. The
// manager's own failures are not errors; running out of memory is (error 7).
void SuggestWaveFormat(WAVEFORMATEX& record);

} // namespace orv::format
