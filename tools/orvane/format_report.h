// What describe and format tell about one CAudioFormat: its description, its
// serialisation text, its bytes per second and the values behind them.
#pragma once

#include "orvane/orvane.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace orv::cli {

// A value the component computes, or why it could not; a note says where a
// value comes from when the component did not give it, or what it does not
// tell.
template <class T> struct Computed {
    std::optional<T> value;
    std::string problem;
    std::string note = {};
};

// The byte rate and bits per sample a WAV file itself holds, where the
// format's figures come from its sample rate, channels and tag alone.
struct WaveFileValues {
    std::optional<LONG> bitsPerSample; // told for PCM only
    LONG bytesPerSecond;
};

struct FormatReport {
    Computed<std::u16string> description;
    std::u16string serialisation;
    Computed<LONG> bytesPerSecond;
    LONG formatType;
    LONG sampleRate;
    LONG channels;
    LONG bitRate;
    LONG wavFormatTag;
    LONG wmaProfile;
    LONG bitsPerSample;
    std::optional<WaveFileValues> waveFile = {};
    // Where the file holds another type than its name gives.
    std::string formatTypeNote = {};
};

// Reads the values through _CAudioFormat; a failing read throws ComError.
// The description and the byte rate are left empty.
FormatReport ValuesOf(_CAudioFormat& format);
// Asks for the description and the byte rate; a failure is kept in the
// report with its reason.
void AskFigures(_CAudioFormat& format, FormatReport& report);
// Both.
FormatReport ReportOf(_CAudioFormat& format);
// The report of a format just read from file, with what describe tells of
// the file beyond the format that ReadFromAudioFile took from it: a WMA
// file's own values where no profile applies, a WAV file's own byte rate and
// bits per sample, and content of another type than the name's extension
// gives. Asks the component only for what it shows: a WMA format without a
// profile has neither description nor byte rate of its own, so both are made
// from the file's values, marked so.
FormatReport ReportOfFile(_CAudioFormat& format, const std::string& file);

// Three labelled lines, each after indent; a value that could not be
// computed reads "unavailable" with the component's reason, a noted value
// has its note after it in brackets, the description the formatTypeNote too.
// Texts show as Printable makes them.
void PrintReport(std::ostream& out, const FormatReport& report, std::string_view indent);

// The report's members of a JSON object: description, serialisation,
// bytesPerSecond, formatType, sampleRate, channels, bitRate, wavFormatTag,
// wmaProfile, bitsPerSample; a noted value has a "<key>Note" member beside it
// (formatTypeNote too), one the component could not compute is null beside
// "<key>Problem"; a WAV file's own values are fileBitsPerSample and
// fileBytesPerSecond.
class JsonObject;
void AddReport(JsonObject& json, const FormatReport& report);

} // namespace orv::cli
