// orvane describe over the committed audio fixtures: the values of each file,
// unreadable files among readable ones, JSON escaping and progress.
#include "fixtures/audio_fixtures.h"
#include "host_fixture.h"
#include "json_reader.h"
#include "orvcom/text.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

// The format type that a file's name gives, whatever it holds.
std::int64_t FormatTypeOfName(const std::string& file) {
    const std::string extension = com::AsciiLowered(fs::path(file).extension().string());
    const std::map<std::string, std::int64_t> types{
        {".wav", 2}, {".mp3", 4}, {".ogg", 8}, {".wma", 16}, {".mp2", 32}};
    const auto found = types.find(extension);
    return found == types.end() ? 1 : found->second;
}

std::vector<std::string> DescribeArguments(const std::vector<std::string>& files, bool json) {
    std::vector<std::string> arguments{"describe"};
    if (json)
        arguments.push_back("--json");
    arguments.insert(arguments.end(), files.begin(), files.end());
    return arguments;
}

std::vector<JsonValue> JsonLines(const std::string& out) {
    std::vector<JsonValue> objects;
    for (const std::string& line : Lines(out))
        objects.push_back(ParseJson(line));
    return objects;
}

class DescribeTest : public RegisteredHost {
protected:
    // A copy of a readable fixture under another name.
    std::string copyOf(const std::string& fixture, const std::string& name) {
        const fs::path copy = scratch() / name;
        fs::copy_file(FixturesFolder() / fixture, copy);
        return copy.string();
    }
};

TEST_F(DescribeTest, EveryFixtureInJsonCarriesTheFilesValues) {
    std::vector<ExpectedStream> expected;
    std::vector<std::string> files;
    for (const auto& stream : ExpectedStreams()) {
        expected.push_back(stream);
        files.push_back((FixturesFolder() / stream.file).string());
    }
    const ProcessResult result = RunOrvane(DescribeArguments(files, true));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const auto objects = JsonLines(result.out);
    ASSERT_EQ(objects.size(), files.size()) << result.out;
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(expected[i].file);
        const JsonValue& object = objects[i];
        EXPECT_EQ(object["file"].string(), files[i]);
        const std::int64_t formatType = FormatTypeOfName(files[i]);
        EXPECT_EQ(object["formatType"].number(), formatType);
        EXPECT_EQ(object["sampleRate"].number(), expected[i].sampleRate);
        EXPECT_EQ(object["channels"].number(), expected[i].channels);
        if (formatType == 2) {
            EXPECT_EQ(object["wavFormatTag"].number(), expected[i].formatTag);
        } else if (formatType != 1) {
            EXPECT_EQ(object["bitRate"].number(), std::lround(expected[i].bitRate / 1000.0));
        }
        EXPECT_EQ(object["serialisation"].string().empty(), formatType == 1);
        if (formatType == 16) {
            // A WMA file leaves WMAProfile at 0, which no profile has: the
            // description and byte rate come from the file's values, marked so.
            EXPECT_EQ(object["description"].string(),
                      "Windows Media Audio; " + std::to_string(expected[i].sampleRate) + "Hz; " +
                          (expected[i].channels == 1 ? "Mono" : "Stereo") + "; " +
                          std::to_string(object["bitRate"].number()) + "kbps");
            EXPECT_EQ(object["descriptionNote"].string(),
                      "the file's values: no WMA profile applies");
            EXPECT_EQ(object["bytesPerSecond"].number(), object["bitRate"].number() * 1000 / 8);
            EXPECT_EQ(object["bytesPerSecondNote"].string(), "from the file's bit rate");
            continue;
        }
        EXPECT_EQ(object["description"].string().empty(), formatType == 1);
        for (const char* member : {"bytesPerSecond", "wavFormatTag", "bitRate"})
            EXPECT_NO_THROW(object[member].number()) << member;
    }
}

TEST_F(DescribeTest, TextAndJsonTellTheSame) {
    const std::vector<std::string> files{(FixturesFolder() / "pcm-44100-stereo.wav").string(),
                                         (FixturesFolder() / "cbr-44100-stereo-128.mp3").string(),
                                         (FixturesFolder() / "ogg-44100-stereo-128.ogg").string()};
    const ProcessResult text = RunOrvane(DescribeArguments(files, false));
    const ProcessResult json = RunOrvane(DescribeArguments(files, true));
    ASSERT_EQ(text.exitStatus, 0) << text.err;
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    const auto objects = JsonLines(json.out);
    ASSERT_EQ(objects.size(), files.size());

    // A block per file: its name, three indented lines, a blank line between.
    std::string expected;
    for (std::size_t i = 0; i < files.size(); ++i) {
        expected += (i ? "\n" : "") + files[i] + "\n";
        expected += "  Description:   " + objects[i]["description"].string() + "\n";
        expected += "  Serialisation: " + objects[i]["serialisation"].string() + "\n";
        expected +=
            "  Bytes/second:  " + std::to_string(objects[i]["bytesPerSecond"].number()) + "\n";
    }
    EXPECT_EQ(text.out, expected);
}

// Each file gets an object of its own: nothing of the previous file's format
// leaks into the next one's.
TEST_F(DescribeTest, EachFileIsReadIntoAFreshObject) {
    const std::string wav = (FixturesFolder() / "ima-22050-mono.wav").string();
    const std::string none = (FixturesFolder() / "wav content without extension").string();
    const ProcessResult alone = RunOrvane({"describe", "--json", none});
    const ProcessResult afterWav = RunOrvane({"describe", "--json", wav, none});
    ASSERT_EQ(alone.exitStatus, 0) << alone.err;
    ASSERT_EQ(afterWav.exitStatus, 0) << afterWav.err;
    EXPECT_EQ(Lines(afterWav.out).at(1), Lines(alone.out).at(0));
}

// A file the component reads but whose byte rate it cannot compute (no MPEG
// encoder takes 48 kHz stereo at the 2304 kbit/s of this PCM file) shows the
// component's reason in place of the value; the other files print as usual.
TEST_F(DescribeTest, AValueTheComponentCannotComputeComesWithItsReason) {
    const std::string failing = copyOf("pcm-48000-stereo-24bit-extensible.wav", "pcm.mp2");
    const std::string good = (FixturesFolder() / "pcm-8000-mono.wav").string();
    const ProcessResult json = RunOrvane({"describe", "--json", failing, good});
    EXPECT_EQ(json.exitStatus, 0) << json.err;
    const auto objects = JsonLines(json.out);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_TRUE(objects[0]["bytesPerSecond"].isNull());
    EXPECT_FALSE(objects[0]["bytesPerSecondProblem"].string().empty());
    EXPECT_EQ(objects[1]["bytesPerSecond"].number(), 16000);

    const ProcessResult text = RunOrvane({"describe", failing});
    EXPECT_EQ(text.exitStatus, 0) << text.err;
    EXPECT_NE(text.out.find("  Bytes/second:  unavailable (" +
                            objects[0]["bytesPerSecondProblem"].string() + ")\n"),
              std::string::npos)
        << text.out;
}

struct UnreadableFile {
    const char* name;
    // Makes the file in the folder given and returns its path.
    std::string (*make)(const fs::path& folder);
};
void PrintTo(const UnreadableFile& c, std::ostream* out) {
    *out << c.name;
}

class Unreadable : public DescribeTest, public ::testing::WithParamInterface<UnreadableFile> {};

TEST_P(Unreadable, IsReportedWhileTheOthersStillPrint) {
    const std::string bad = GetParam().make(scratch());
    const std::string before = (FixturesFolder() / "pcm-8000-mono.wav").string();
    const std::string after = (FixturesFolder() / "cbr-8000-mono-16.mp3").string();
    for (const bool json : {true, false}) {
        SCOPED_TRACE(json ? "json" : "text");
        const ProcessResult result = RunOrvane(DescribeArguments({before, bad, after}, json));
        EXPECT_EQ(result.exitStatus, 1);
        ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
        EXPECT_TRUE(result.err.starts_with("orvane describe: cannot read " + bad + ": "))
            << result.err;
        if (json) {
            // One object a file, as the help promises: the unreadable one
            // with its reason.
            const auto objects = JsonLines(result.out);
            ASSERT_EQ(objects.size(), 3u);
            EXPECT_EQ(objects[0]["file"].string(), before);
            EXPECT_EQ(objects[1]["file"].string(), bad);
            EXPECT_EQ("orvane describe: cannot read " + bad + ": " + objects[1]["error"].string() +
                          "\n",
                      result.err);
            EXPECT_FALSE(objects[1].object().contains("description"));
            EXPECT_EQ(objects[2]["file"].string(), after);
        } else {
            EXPECT_TRUE(result.out.starts_with(before + "\n")) << result.out;
            EXPECT_NE(result.out.find("\n\n" + after + "\n"), std::string::npos) << result.out;
            EXPECT_EQ(result.out.find(bad + "\n"), std::string::npos) << result.out;
        }
    }
}

std::string CopyOfBad(const fs::path& folder, const char* name) {
    fs::copy_file(FixturesFolder() / "bad" / name, folder / name);
    return (folder / name).string();
}

const UnreadableFile UnreadableCases[] = {
    {"Missing",
     [](const fs::path& f) {
         return (f / "missing.wav").string();
     }},
    {"Folder",
     [](const fs::path& f) {
         fs::create_directory(f / "folder.wav");
         return (f / "folder.wav").string();
     }},
    {"Empty",
     [](const fs::path& f) {
         return CopyOfBad(f, "empty.wav");
     }},
    {"Text",
     [](const fs::path& f) {
         return CopyOfBad(f, "text-file.mp3");
     }},
    {"CorruptHeader",
     [](const fs::path& f) {
         return CopyOfBad(f, "corrupt-fmt.wav");
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, Unreadable, ::testing::ValuesIn(UnreadableCases), CaseName());

TEST_F(DescribeTest, NoReadableFileAtAllPrintsOnlyTheReasons) {
    const std::vector<std::string> files{(scratch() / "a.wav").string(),
                                         (scratch() / "b.mp3").string()};
    const ProcessResult text = RunOrvane(DescribeArguments(files, false));
    EXPECT_EQ(text.exitStatus, 1);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(Lines(text.err).size(), 2u) << text.err;
    const ProcessResult json = RunOrvane(DescribeArguments(files, true));
    EXPECT_EQ(json.exitStatus, 1);
    EXPECT_EQ(json.out, "{\"file\":\"" + files[0] + "\",\"error\":\"no such file\"}\n{\"file\":\"" +
                            files[1] + "\",\"error\":\"no such file\"}\n");
    EXPECT_EQ(json.err, text.err);
}

TEST_F(DescribeTest, JsonEscapesEveryCharacterOfTheFileName) {
    const std::vector<std::string> names{"quote \" and backslash \\.wav", "tab\tand\nnew line.wav",
                                         "control \x01\x1f.wav", "Ögg Vörbis – 🎵.wav"};
    std::vector<std::string> files;
    for (const std::string& name : names)
        files.push_back(copyOf("pcm-8000-mono.wav", name));
    const ProcessResult result = RunOrvane(DescribeArguments(files, true));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    for (const char c : result.out)
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "not pure ASCII: " << result.out;
    const auto objects = JsonLines(result.out);
    ASSERT_EQ(objects.size(), files.size()) << result.out;
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(objects[i]["file"].string(), files[i]);
}

TEST_F(DescribeTest, AWmaFileShowsItsOwnValuesInTheDescriptionsStyle) {
    const ProcessResult result =
        RunOrvane({"describe", (FixturesFolder() / "wma 22050 mono 32.WMA").string()},
                  ProcessOptions().with("LC_ALL", "en_GB.UTF-8"));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const auto fields = ReportFields(result.out);
    EXPECT_EQ(fields.at("Description"),
              "Windows Media Audio; 22,050Hz; Mono; 32kbps (the file's values: no WMA profile "
              "applies)");
    EXPECT_EQ(fields.at("Serialisation"), "FormatType=WMA WMAProfile=0");
    EXPECT_EQ(fields.at("Bytes/second"), "4000 (from the file's bit rate)");
}

// "-" reads the names from standard input, one a line, as a script gives them.
TEST_F(DescribeTest, DashReadsTheFileNamesFromStandardInput) {
    const std::vector<std::string> files{copyOf("pcm-8000-mono.wav", "with space.wav"),
                                         (FixturesFolder() / "cbr-8000-mono-16.mp3").string(),
                                         copyOf("ima-22050-mono.wav", "caf\xE9.wav")};
    const std::string input = files[0] + "\n\n" + files[1] + "\r\n" + files[2];
    for (const bool json : {false, true}) {
        const ProcessResult named = RunOrvane(DescribeArguments(files, json));
        const ProcessResult listed =
            RunOrvane(DescribeArguments({"-"}, json), ProcessOptions().withInput(input));
        ASSERT_EQ(listed.exitStatus, 0) << listed.err;
        EXPECT_EQ(listed.out, named.out);
        EXPECT_EQ(Lines(listed.out).size(), json ? 3u : 14u);
    }
}

// Linux names are bytes: a name that is not UTF-8 reads like any other and
// prints as the user gave it; JSON carries its stray bytes as \udc80 to \udcff.
TEST_F(DescribeTest, NamesThatAreNotUtf8AreReadAndPrintedAsGiven) {
    struct Case {
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        {"caf\xE9 latin-1.wav", "caf\\udce9 latin-1.wav"},
        {"\xFF\xFE\x80.wav", "\\udcff\\udcfe\\udc80.wav"},
        {"\xC3\xA9 then \xC3.wav", "\\u00e9 then \\udcc3.wav"},
    };
    for (const auto& c : cases) {
        const std::string file = copyOf("pcm-8000-mono.wav", c.name);
        const ProcessResult text = RunOrvane({"describe", file});
        ASSERT_EQ(text.exitStatus, 0) << text.err;
        EXPECT_TRUE(text.out.starts_with(file + "\n")) << text.out;
        EXPECT_EQ(ReportFields(text.out)["Bytes/second"], "16000") << text.out;
        const ProcessResult json = RunOrvane({"describe", "--json", file});
        ASSERT_EQ(json.exitStatus, 0) << json.err;
        EXPECT_TRUE(json.out.starts_with("{\"file\":\"" + (scratch() / c.json).string() + "\""))
            << json.out;
    }
}

// What went wrong, with which file, and what to do: the file system's reason
// where the component only says that the file cannot be read.
TEST_F(DescribeTest, AnUnreadableFileGetsTheFileSystemsReason) {
    const fs::path locked = scratch() / "locked";
    fs::create_directories(locked);
    fs::copy_file(FixturesFolder() / "pcm-8000-mono.wav", locked / "inside.wav");
    const std::string unreadable = copyOf("pcm-8000-mono.wav", "unreadable.wav");
    fs::permissions(unreadable, fs::perms::owner_write);
    const std::string notFolder = copyOf("pcm-8000-mono.wav", "plain.wav");
    const std::string empty = copyOf("pcm-8000-mono.wav", "empty.wav");
    fs::resize_file(empty, 0);
    // The registry and the files are open to the unprivileged user; the
    // locked folder and the unreadable file are not.
    for (const auto& entry : fs::recursive_directory_iterator(scratch()))
        if (entry.path() != unreadable)
            fs::permissions(entry.path(), fs::perms::others_read | fs::perms::others_exec,
                            fs::perm_options::add);
    fs::permissions(scratch(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    fs::permissions(locked, fs::perms::none, fs::perm_options::replace);

    struct Case {
        std::string file;
        std::string reason;
    };
    const Case cases[] = {
        {unreadable, "permission denied: you may not read it (it needs read permission for you)"},
        {(locked / "inside.wav").string(),
         "permission denied: the folder " + locked.string() +
             " cannot be searched (it needs execute permission for you)"},
        {notFolder + "/inside.wav", "no such file: a part of its path is not a folder"},
        {empty, "the file is empty"},
    };
    for (const Case& c : cases) {
        const ProcessResult result =
            RunOrvane({"describe", c.file}, ProcessOptions().asUnprivilegedUser());
        EXPECT_TRUE(FailedWithOneLine(result, 1));
        EXPECT_EQ(result.err, "orvane describe: cannot read " + c.file + ": " + c.reason + "\n");
    }
    // A profile file behind the same walls gets the same reasons.
    const ProcessResult profiles =
        RunOrvane({"profiles", "--prx", cases[1].file}, ProcessOptions().asUnprivilegedUser());
    EXPECT_TRUE(FailedWithOneLine(profiles, 1)) << "a file that cannot be read, as for describe";
    EXPECT_EQ(profiles.err, "orvane profiles: cannot load the profile file " + cases[1].file +
                                ": " + cases[1].reason + "\n");
    // So that the sandbox can be removed by a test run without privileges.
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::replace);
}

struct ProgressCase {
    const char* name;
    bool terminal;
    std::size_t files;
    bool shown;
    const char* term = "xterm"; // nullptr: TERM unset
    bool namesOnInput = false;
};
void PrintTo(const ProgressCase& c, std::ostream* out) {
    *out << c.name;
}

class Progress : public DescribeTest, public ::testing::WithParamInterface<ProgressCase> {};

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_P(Progress, ShowsOnATerminalForManyFilesAtMostTenTimesASecond) {
    const ProgressCase& c = GetParam();
    const std::string file = (FixturesFolder() / "pcm-8000-mono.wav").string();
    const std::vector<std::string> files(c.files, file);
    std::string names;
    for (const std::string& name : files)
        names += name + "\n";
    ProcessOptions options = c.terminal ? ProcessOptions().withErrorOnTerminal() : ProcessOptions();
    options = c.term ? options.with("TERM", c.term) : options.without("TERM");
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult result =
        c.namesOnInput ? RunOrvane({"describe", "--json", "-"}, options.withInput(names))
                       : RunOrvane(DescribeArguments(files, true), options);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(JsonLines(result.out).size(), files.size()) << "progress reached standard output";
    if (!c.shown) {
        EXPECT_EQ(result.err, "");
        return;
    }
    const std::string first = c.namesOnInput ? "[1] " : "[1/" + std::to_string(files.size()) + "] ";
    EXPECT_TRUE(result.err.starts_with(first + "pcm-8000-mono.wav")) << result.err;
    // The first update, then one for each tenth of a second at most.
    const auto tenths =
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 100;
    EXPECT_LE(Count(result.err, "pcm-8000-mono.wav"), static_cast<std::size_t>(tenths) + 1)
        << result.err;
    if (c.term && std::string_view(c.term) != "dumb") {
        EXPECT_TRUE(result.err.ends_with("\r\033[K")) << "the last progress line stays";
    } else {
        EXPECT_EQ(result.err.find('\033'), std::string::npos) << "a terminal without controls";
        EXPECT_TRUE(result.err.ends_with(" \r")) << "the last progress line stays";
    }
}

const ProgressCase ProgressCases[] = {
    {.name = "ManyOnTerminal", .terminal = true, .files = 400, .shown = true},
    {.name = "FewOnTerminal", .terminal = true, .files = 3, .shown = false},
    {.name = "ManyIntoAPipe", .terminal = false, .files = 400, .shown = false},
    {.name = "DumbTerminal", .terminal = true, .files = 400, .shown = true, .term = "dumb"},
    {.name = "TerminalOfNoKnownType",
     .terminal = true,
     .files = 400,
     .shown = true,
     .term = nullptr},
    {.name = "NamesOnStandardInput",
     .terminal = true,
     .files = 400,
     .shown = true,
     .term = "xterm",
     .namesOnInput = true},
};

INSTANTIATE_TEST_SUITE_P(Cases, Progress, ::testing::ValuesIn(ProgressCases), CaseName());

// A copy of a WAV file with a LIST chunk between the RIFF header and the
// chunks that follow it.
void WithAChunkBeforeTheFormat(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string list("LIST\x04\0\0\0INFO", 12);
    bytes.insert(12, list);
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + 4, 4);
    size += static_cast<std::uint32_t>(list.size());
    std::memcpy(bytes.data() + 4, &size, 4);
    std::ofstream(to, std::ios::binary) << bytes;
}

// The byte rate of a WAV format is the ACM's figure for 16-bit samples; a
// file of other samples holds another, which is given beside it.
TEST_F(DescribeTest, AWavFileGetsItsOwnByteRateBesideTheFormats) {
    struct Case {
        const char* file;
        std::int64_t bytesPerSecond; // the format's
        std::optional<std::int64_t> fileBits;
        std::int64_t fileBytes;
        std::string note; // none where the two agree
    };
    const Case cases[] = {
        {.file = "pcm 11025 stereo 8-bit.WAV",
         .bytesPerSecond = 44100,
         .fileBits = 8,
         .fileBytes = 22050,
         .note =
             "the format's figure at 16 bits a sample; the file: 8 bits a sample, 22050 bytes a "
             "second"},
        {.file = "pcm-48000-stereo-24bit-extensible.wav",
         .bytesPerSecond = 192000,
         .fileBits = 24,
         .fileBytes = 288000,
         .note =
             "the format's figure at 16 bits a sample; the file: 24 bits a sample, 288000 bytes a "
             "second"},
        {.file = "ima-22050-mono.wav",
         .bytesPerSecond = 11100,
         .fileBits = std::nullopt,
         .fileBytes = 16000,
         .note = "the format's figure at 16 bits a sample; the file: 16000 bytes a second"},
        {.file = "pcm-8000-mono.wav",
         .bytesPerSecond = 16000,
         .fileBits = 16,
         .fileBytes = 16000,
         .note = ""},
        // Its fmt chunk comes after a ds64 chunk.
        {.file = "rf64-44100-stereo.wav",
         .bytesPerSecond = 176400,
         .fileBits = 16,
         .fileBytes = 176400,
         .note = ""},
        // The same 8-bit file with a chunk before its fmt chunk.
        {.file = "8-bit, LIST first.wav",
         .bytesPerSecond = 44100,
         .fileBits = 8,
         .fileBytes = 22050,
         .note =
             "the format's figure at 16 bits a sample; the file: 8 bits a sample, 22050 bytes a "
             "second"},
    };
    WithAChunkBeforeTheFormat(FixturesFolder() / "pcm 11025 stereo 8-bit.WAV",
                              scratch() / "8-bit, LIST first.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path folder = fs::exists(scratch() / c.file) ? scratch() : FixturesFolder();
        const std::string file = (folder / c.file).string();
        const ProcessResult json = RunOrvane({"describe", "--json", file});
        ASSERT_EQ(json.exitStatus, 0) << json.err;
        const JsonValue object = ParseJson(json.out);
        EXPECT_EQ(object["bytesPerSecond"].number(), c.bytesPerSecond);
        EXPECT_EQ(object["bitsPerSample"].number(), 16) << "as the component reads it";
        EXPECT_EQ(object["fileBytesPerSecond"].number(), c.fileBytes);
        EXPECT_EQ(object.object().contains("fileBitsPerSample"), c.fileBits.has_value());
        if (c.fileBits) {
            EXPECT_EQ(object["fileBitsPerSample"].number(), *c.fileBits);
        }
        const ProcessResult text = RunOrvane({"describe", file});
        const std::string shown = std::to_string(c.bytesPerSecond);
        if (c.note.empty()) {
            EXPECT_FALSE(object.object().contains("bytesPerSecondNote"));
            EXPECT_EQ(ReportFields(text.out).at("Bytes/second"), shown);
        } else {
            EXPECT_EQ(object["bytesPerSecondNote"].string(), c.note);
            EXPECT_EQ(ReportFields(text.out).at("Bytes/second"), shown + " (" + c.note + ")");
        }
    }
}

// The type comes from the name, as the component takes it; content of
// another type is said beside the description.
TEST_F(DescribeTest, ContentOfAnotherTypeThanTheNameGivesIsNoted) {
    struct Case {
        std::string file;
        std::string note; // none for content that fits the name
    };
    const Case cases[] = {
        {"ogg-content-named.mp3", "the file holds Ogg audio; its name's extension gives the type"},
        {"mp3-content-named.wav",
         "the file holds MPEG Layer 3 (MP3) audio; its name's extension gives the type"},
        {"wav content without extension",
         "the file holds WAV audio; its name has no audio extension, which gives the type"},
        {"cbr-44100-stereo-128.mp3", ""},
        {"big-id3v2-picture 96.mp3", ""},
        {"mp2-48000-mono-64.mp2", ""},
        {"ogg-44100-stereo-128.ogg", ""},
        {"wma-44100-stereo-128.wma", ""},
        {"ima-44100-stereo.WaV", ""},
        {"rf64-44100-stereo.wav", ""},
        {"theora and vorbis 22050 mono.ogg", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = (FixturesFolder() / c.file).string();
        const ProcessResult json = RunOrvane({"describe", "--json", file});
        const ProcessResult text = RunOrvane({"describe", file});
        ASSERT_EQ(json.exitStatus, 0) << json.err;
        const JsonValue object = ParseJson(json.out);
        const std::string description = ReportFields(text.out).at("Description");
        if (c.note.empty()) {
            EXPECT_FALSE(object.object().contains("formatTypeNote"));
            EXPECT_EQ(description.find("the file holds"), std::string::npos) << description;
            continue;
        }
        EXPECT_EQ(object["formatTypeNote"].string(), c.note);
        EXPECT_TRUE(description.ends_with("(" + c.note + ")")) << description;
        EXPECT_EQ(object["formatType"].number(), FormatTypeOfName(file)) << "still the name's";
    }
}

// A program that feeds names one at a time gets each answer before it
// gives the next name.
TEST_F(DescribeTest, DashDescribesEachNameAsItIsRead) {
    const std::string first = (FixturesFolder() / "pcm-8000-mono.wav").string();
    const std::string second = (FixturesFolder() / "cbr-8000-mono-16.mp3").string();
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "json" : "text");
        const ProcessResult result =
            RunOrvane(DescribeArguments({"-"}, json),
                      ProcessOptions().withInputInTurns({first + "\n", second + "\n"}));
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.unansweredTurns, 0u) << result.out;
        EXPECT_EQ(result.out, RunOrvane(DescribeArguments({first, second}, json)).out);
    }
}

// A name's line breaks and control characters reach the terminal as
// escapes: each message stays one line and nothing steers the terminal.
// JSON keeps the name exactly.
TEST_F(DescribeTest, ControlCharactersOfANamePrintAsEscapes) {
    const std::string missing = (scratch() / "no\nsuch.wav").string();
    const ProcessResult result = RunOrvane({"describe", missing});
    EXPECT_TRUE(FailedWithOneLine(result, 1));
    EXPECT_EQ(result.err, "orvane describe: cannot read " + scratch().string() +
                              "/no\\nsuch.wav: no such file\n");

    const std::string coloured = copyOf("pcm-8000-mono.wav", "\x1b[31mred\t\x7f\xc2\x9b.wav");
    const ProcessResult text = RunOrvane({"describe", coloured});
    ASSERT_EQ(text.exitStatus, 0) << text.err;
    EXPECT_EQ(Lines(text.out).at(0), scratch().string() + "/\\x1b[31mred\\t\\x7f\\u009b.wav");
    const ProcessResult json = RunOrvane({"describe", "--json", coloured});
    EXPECT_EQ(ParseJson(json.out)["file"].string(), coloured);
}

} // namespace
} // namespace orv::testing
