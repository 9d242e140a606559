// What the codec tests share: a fresh audio codec component for each test,
// RIFF chunks, the encoders that make files at test time and ffprobe, a read
// of a file by a new codec component with everything it reports, and the
// same read in a child process that must finish soon and stay small.
#pragma once

#include "orvcom/com_ptr.h"
#include "orvcom/types.h"
#include "outside/audio_codec_component.h"
#include "support/error_description.h"
#include "support/file_bytes.h"
#include "support/ogg_pages.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace orv::testing {

com::ComPtr<IAudioCodecComponent> NewAudioCodec();

// A RIFF chunk: its name, the size it claims, its data.
std::string Chunk(std::string_view name, std::uint32_t claimedSize, std::string_view data = {});

// Runs an encoder or ffprobe: a command line of the test's own, its paths
// quoted by Quoted. Its standard output; throws when the command fails.
std::string RunTool(const std::string& commandLine);
std::string Quoted(const std::filesystem::path& path);

struct Reading {
    HRESULT status = E_FAIL;
    LONG sampleRate = 0, channels = 0, bitRate = 0, formatTag = -1;
    std::string error; // the description, when the open failed

    // The same answer, whatever the wording of an error.
    bool operator==(const Reading& other) const {
        return status == other.status && sampleRate == other.sampleRate &&
               channels == other.channels && bitRate == other.bitRate &&
               formatTag == other.formatTag;
    }
};
void PrintTo(const Reading& reading, std::ostream* out);
Reading ReadWithNewCodec(const std::filesystem::path& file);

struct Expected {
    HRESULT status;
    LONG sampleRate, channels, bitRate, formatTag;
};
inline constexpr HRESULT InvalidFileFormat = RuntimeErrorStatus(321);
inline constexpr Expected Refused{
    .status = InvalidFileFormat, .sampleRate = 0, .channels = 0, .bitRate = 0, .formatTag = -1};

struct CraftedFile {
    const char* name;
    // Writes the file at the path and returns what reading it must give.
    std::function<Expected(const std::filesystem::path& path)> make;
};
inline void PrintTo(const CraftedFile& crafted, std::ostream* out) {
    *out << crafted.name;
}

// Makes the file in a fresh folder and reads it with a new component in a
// child process, which must finish (a generous alarm ends it otherwise) and
// grow by less than 64 MB while it reads; then checks every value.
void ExpectCraftedReading(const CraftedFile& crafted);

} // namespace orv::testing
