// An AudioFormat with the real file services, the audio codec component
// (the real one or the scripted one) registered in-process, and a snapshot
// of the format's values at each Edited event.
#pragma once

#include "format/audio_format.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orv::testing {

// The values ReadFromAudioFile may write, plus those it must leave alone.
struct FormatValues {
    LONG formatType, bitRate, channels, sampleRate, wavFormatTag, wmaProfile;
    SHORT bitsPerSample;
    bool operator==(const FormatValues&) const = default;
};

FormatValues ValuesOf(const format::AudioFormat& format);
void PrintTo(const FormatValues& values, std::ostream* out);

class ReadFixture : public ::testing::Test {
protected:
    enum class CodecKind { Real, Scripted, NotInstalled };
    explicit ReadFixture(CodecKind codec = CodecKind::Real);

    // Reads the file under the fixtures folder.
    bool ReadFixtureFile(const std::string& file);
    static std::u16string FixturePath(const std::string& file);

    RegistrySandbox sandbox;
    StandIn fileServices;
    std::optional<StandIn> codec;
    std::vector<FormatValues> events; // the values at each Edited event, in order
    format::AudioFormat format;
};

class ScriptedReadFixture : public ReadFixture {
protected:
    ScriptedReadFixture();
};

} // namespace orv::testing
