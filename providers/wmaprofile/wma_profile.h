// One encoding profile as the component answers for it, and an ordered set of
// them: a profile's number is its position in the set, counted from 1. The
// sets an instance offers: the built-in one until a profile file is loaded,
// then the file's. Reading a profile file throws orv::com::ComError with a
// description naming the file for every failure.
#pragma once

#include "orvcom/types.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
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

// Built once and shared; the order, and so every number, never changes.
std::shared_ptr<const WmaProfileSet> BuiltInProfiles();

// Profile files are a few kilobytes; anything near this is not one.
inline constexpr std::size_t MaxProfileFileSize = 4 * 1024 * 1024;

// The whole file at utf8Path, opened as given (no shell, no expansion). A
// missing file is run-time error 53; one that cannot be read, or is not a
// regular file, is 75; one larger than MaxProfileFileSize is E_FAIL.
std::string ReadProfileFile(const std::string& utf8Path);

// The profiles of a file's text, in file order. Malformed XML, a value out of
// range or a file without an audio profile is E_FAIL, with the line and
// column where one applies.
WmaProfileSet ParseProfileFile(std::string_view text, const std::string& utf8Path);

} // namespace orv::providers
