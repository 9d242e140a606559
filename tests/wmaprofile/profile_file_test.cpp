// Profile files as LoadProfileFile sees them: good files with several
// profiles, and every way a file can be missing, unreadable or wrong.
#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "wma_profile_probe.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::wmaprofile_test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The documented limit for a profile file.
constexpr std::uintmax_t MaxFileSize = 4 * 1024 * 1024;

std::string Profiles(const std::string& body) {
    return "<profiles version=\"1\">\n" + body + "</profiles>\n";
}

const std::string AudioProfile = "<profile name=\"Plain\" description=\"Plain audio.\">\n"
                                 "<stream kind=\"audio\" bitrate=\"32000\">\n"
                                 "<waveformat channels=\"1\" samplespersec=\"22050\" "
                                 "bitspersample=\"16\"/>\n"
                                 "</stream>\n"
                                 "</profile>\n";

TEST(ProfileFile, NumbersEveryProfileOfTheFileInFileOrder) {
    const auto component = CreateComponent();
    ASSERT_EQ(component->SelectProfile(21), S_OK);
    ASSERT_EQ(LoadProfileFile(*component, DataFile("several_profiles.xml")), S_OK)
        << LastErrorDescription();

    LONG channels = -1;
    EXPECT_EQ(component->get_ProfileChannels(&channels), CTL_E_ILLEGALFUNCTIONCALL)
        << "a new set starts without a selection";

    const ProfileReading expected[] = {
        {"Audio for field interviews", "Mono speech from a lapel microphone.", 22050, 1, 24000, 16},
        {"Talking head VIDEO", "A presenter on screen.", 32000, 2, 32000, 16},
        // Two audio streams: their rates add up; the wave format is the first one's.
        {"Concert recording", "Main mix and an alternative mix.", 44100, 2, 192000, 24},
        // Only pictures, and a name that did not say so: callers go by the name.
        {"Web camera stream (Video)", "Pictures only.", 0, 0, 0, 0},
    };
    ASSERT_EQ(ProfileCount(*component), static_cast<LONG>(std::size(expected)));
    for (LONG number = 1; number <= ProfileCount(*component); ++number)
        EXPECT_EQ(ReadProfile(*component, number), expected[number - 1]) << "profile " << number;
    EXPECT_EQ(component->SelectProfile(5), CTL_E_ILLEGALFUNCTIONCALL);
}

TEST(ProfileFile, NamesAndDescriptionsKeepTheirNonAsciiText) {
    const auto component = CreateComponent();
    ASSERT_EQ(LoadProfileFile(*component, DataFile("non_ascii.xml")), S_OK)
        << LastErrorDescription();
    ASSERT_EQ(ProfileCount(*component), 2);

    const ProfileReading first = ReadProfile(*component, 1);
    EXPECT_EQ(first.name, "Hörspiel für Kinder");
    EXPECT_EQ(first.description, "Stimmen & Geräusche — 22 kHz, mono.");
    const ProfileReading second = ReadProfile(*component, 2);
    EXPECT_EQ(second.name, "音楽 (ステレオ) 🎵");
    EXPECT_EQ(second.description, "高音質 · 44.1 kHz");

    // The automation string holds UTF-16: the note outside the BMP is a surrogate pair.
    com::Bstr name;
    ASSERT_EQ(component->get_ProfileName(name.put()), S_OK);
    EXPECT_EQ(name.str(), u"音楽 (ステレオ) 🎵");
}

TEST(ProfileFile, PathsAreTakenLiterallyAsUtf8) {
    const TempFolder folder;
    const std::string content = Profiles(AudioProfile);
    const std::string names[] = {"Profilé für Räume.xml", "profiles; $(touch hacked) `x` 'y'.xml",
                                 "~not-home.xml"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto path = folder.WriteFile(name, content);
        const auto component = CreateComponent();
        EXPECT_EQ(LoadProfileFile(*component, path), S_OK) << LastErrorDescription();
        EXPECT_EQ(ProfileCount(*component), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "hacked"));
}

TEST(ProfileFile, TheEmptyOrNullPathMeansTheBuiltInSet) {
    const auto builtIn = CreateComponent();
    const ProfileReading profile21 = ReadProfile(*builtIn, 21);
    const LONG builtInCount = ProfileCount(*builtIn);

    const auto component = CreateComponent();
    ASSERT_EQ(LoadProfileFile(*component, DataFile("several_profiles.xml")), S_OK);
    ASSERT_EQ(component->LoadProfileFile(nullptr), S_OK);
    EXPECT_EQ(ProfileCount(*component), builtInCount);
    EXPECT_EQ(ReadProfile(*component, 21), profile21);

    ASSERT_EQ(LoadProfileFile(*component, DataFile("non_ascii.xml")), S_OK);
    ASSERT_EQ(LoadProfileFile(*component, std::u16string_view(u"")), S_OK);
    EXPECT_EQ(ReadProfile(*component, 21), profile21);
}

TEST(ProfileFile, AcceptsAByteOrderMarkAndAFileOfExactlyTheLimit) {
    const TempFolder folder;
    const std::string content = Profiles(AudioProfile);
    std::string padded = content;
    padded.resize(MaxFileSize, ' ');
    const std::filesystem::path files[] = {
        folder.WriteFile("bom.xml", "\xEF\xBB\xBF" + content),
        folder.WriteFile("limit.xml", padded),
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const auto component = CreateComponent();
        EXPECT_EQ(LoadProfileFile(*component, file), S_OK) << LastErrorDescription();
        EXPECT_EQ(ReadProfile(*component, 1).name, "Plain");
    }
}

// Each case makes a path in a fresh folder; the load must fail as described
// and leave the instance on the set and selection it had.
struct FailingLoad {
    const char* what;
    std::function<std::u16string(const TempFolder&)> path;
    HRESULT status;
    std::vector<std::string> described;
};

std::u16string Utf16(const std::filesystem::path& path) {
    return com::Utf8ToUtf16(path.string());
}

const FailingLoad FailingLoads[] = {
    {"missing file",
     [](const TempFolder& f) { return Utf16(f.path() / "absent.xml"); },
     CTL_E_FILENOTFOUND,
     {"File not found", "absent.xml"}},
    {"missing folder",
     [](const TempFolder& f) { return Utf16(f.path() / "no" / "such.xml"); },
     CTL_E_FILENOTFOUND,
     {"File not found", "such.xml"}},
    {"a file used as a folder",
     [](const TempFolder& f) { return Utf16(f.WriteFile("plain.xml", "x") / "inner.xml"); },
     CTL_E_FILENOTFOUND,
     {"File not found", "inner.xml"}},
    {"a folder",
     [](const TempFolder& f) { return Utf16(f.path()); },
     CTL_E_PATHFILEACCESSERROR,
     {"Path/File access error", "not a regular file"}},
    {"a FIFO, which must not block",
     [](const TempFolder& f) {
         const auto path = f.path() / "fifo.xml";
         if (mkfifo(path.c_str(), 0600) != 0)
             throw std::runtime_error("cannot make a FIFO");
         return Utf16(path);
     },
     CTL_E_PATHFILEACCESSERROR,
     {"Path/File access error", "fifo.xml", "not a regular file"}},
    {"a path with a null character",
     [](const TempFolder& f) {
         const auto real = Utf16(f.WriteFile("real.xml", Profiles(AudioProfile)));
         return real + std::u16string(1, u'\0') + u"ignored";
     },
     CTL_E_ILLEGALFUNCTIONCALL,
     {"Invalid procedure call or argument", "null character"}},
    {"malformed XML",
     [](const TempFolder&) { return Utf16(DataFile("malformed.xml")); },
     E_FAIL,
     {"malformed.xml", "not well-formed XML", "line 6, column"}},
    {"an empty file",
     [](const TempFolder& f) { return Utf16(f.WriteFile("empty.xml", "")); },
     E_FAIL,
     {"empty.xml", "not well-formed XML", "line 1, column 1"}},
    {"no audio profile",
     [](const TempFolder&) { return Utf16(DataFile("no_audio.xml")); },
     E_FAIL,
     {"no_audio.xml", "no audio profile"}},
    {"no profile at all",
     [](const TempFolder& f) { return Utf16(f.WriteFile("bare.xml", Profiles(""))); },
     E_FAIL,
     {"bare.xml", "no audio profile"}},
    {"one byte over the limit",
     [](const TempFolder& f) {
         const auto path = f.WriteFile("huge.xml", Profiles(AudioProfile));
         std::filesystem::resize_file(path, MaxFileSize + 1);
         return Utf16(path);
     },
     E_FAIL,
     {"huge.xml", "larger than 4194304 bytes"}},
    {"a huge file",
     [](const TempFolder& f) {
         const auto path = f.WriteFile("enormous.xml", "");
         std::filesystem::resize_file(path, std::uintmax_t{1} << 34);
         return Utf16(path);
     },
     E_FAIL,
     {"enormous.xml", "larger than"}},
};

TEST(ProfileFile, AFailedLoadReportsWhyAndKeepsThePreviousSet) {
    for (const FailingLoad& load : FailingLoads) {
        SCOPED_TRACE(load.what);
        const TempFolder folder;
        const auto component = CreateComponent();
        ASSERT_EQ(LoadProfileFile(*component, DataFile("several_profiles.xml")), S_OK);
        const ProfileReading before = ReadProfile(*component, 3);

        EXPECT_EQ(LoadProfileFile(*component, std::u16string_view(load.path(folder))), load.status);
        const std::string description = LastErrorDescription();
        for (const std::string& part : load.described)
            EXPECT_THAT(description, HasSubstr(part));

        EXPECT_EQ(ProfileCount(*component), 4);
        EXPECT_EQ(ReadSelected(*component), before);
    }
}

TEST(ProfileFile, AFileWithoutReadPermissionIsAnAccessError) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    const TempFolder folder;
    const auto path = folder.WriteFile("locked.xml", Profiles(AudioProfile));
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const auto component = CreateComponent();
    EXPECT_EQ(LoadProfileFile(*component, path), CTL_E_PATHFILEACCESSERROR);
    EXPECT_THAT(LastErrorDescription(), HasSubstr("locked.xml"));
}

// A document whose problem sits on a known line, and what the error must say.
struct InvalidContent {
    const char* what;
    std::string document;
    int line;
    std::string problem;
};

std::string Stream(const std::string& attributes, const std::string& waveFormat) {
    return "<stream " + attributes + ">\n<waveformat " + waveFormat + "/>\n</stream>\n";
}

std::string Profile(const std::string& streams) {
    return "<profile name=\"P\" description=\"D\">\n" + streams + "</profile>\n";
}

const std::string GoodWave = "channels=\"2\" samplespersec=\"44100\" bitspersample=\"16\"";

std::string WithWave(const std::string& waveFormat) {
    return Profiles(Profile(Stream("kind=\"audio\" bitrate=\"64000\"", waveFormat)));
}

std::string WithBitRate(const std::string& bitRate) {
    return Profiles(Profile(Stream("kind=\"audio\" bitrate=\"" + bitRate + "\"", GoodWave)));
}

const InvalidContent InvalidContents[] = {
    {"another root element", "<profile name=\"P\"/>\n", 1, "root element must be <profiles>"},
    {"no version", "<profiles>\n" + AudioProfile + "</profiles>\n", 1, "version=\"1\""},
    {"a later version", "<profiles version=\"2\">\n" + AudioProfile + "</profiles>\n", 1,
     "version=\"1\""},
    {"a profile without a name",
     Profiles("<profile description=\"D\">\n" + Stream("kind=\"audio\" bitrate=\"1\"", GoodWave) +
              "</profile>\n"),
     2, "non-empty 'name'"},
    {"a profile without streams", Profiles("<profile name=\"Empty\"/>\n"), 2, "has no <stream>"},
    {"an unknown stream kind", Profiles(Profile("<stream kind=\"subtitle\" bitrate=\"100\"/>\n")),
     3, "'kind' must be \"audio\" or \"video\", not 'subtitle'"},
    {"an audio stream without a wave format",
     Profiles(Profile("<stream kind=\"audio\" bitrate=\"100\"/>\n")), 3, "needs a <waveformat>"},
    {"a bit rate of letters", WithBitRate("fast"), 3, "'bitrate' must be a whole number"},
    {"a negative bit rate", WithBitRate("-64000"), 3, "not '-64000'"},
    {"a zero bit rate", WithBitRate("0"), 3, "from 1 to 2147483647"},
    {"a signed bit rate", WithBitRate("+64000"), 3, "not '+64000'"},
    {"a bit rate with a blank", WithBitRate(" 64000"), 3, "not ' 64000'"},
    {"a bit rate with a fraction", WithBitRate("64.5"), 3, "not '64.5'"},
    {"a bit rate beyond 32 bits", WithBitRate("2147483648"), 3, "not '2147483648'"},
    {"a bit rate beyond 64 bits", WithBitRate("99999999999999999999"), 3,
     "not '99999999999999999999'"},
    {"audio streams adding up beyond 32 bits",
     Profiles(Profile(Stream("kind=\"audio\" bitrate=\"2000000000\"", GoodWave) +
                      Stream("kind=\"audio\" bitrate=\"2000000000\"", GoodWave))),
     2, "add up to more than 2147483647"},
    {"no channels", WithWave("channels=\"0\" samplespersec=\"44100\" bitspersample=\"16\""), 4,
     "'channels' must be a whole number from 1 to 32"},
    {"too many channels", WithWave("channels=\"33\" samplespersec=\"44100\" bitspersample=\"16\""),
     4, "not '33'"},
    {"a missing sample rate", WithWave("channels=\"2\" bitspersample=\"16\""), 4,
     "needs attribute 'samplespersec', which must be a whole number from 1000 to 384000"},
    {"a sample rate too high",
     WithWave("channels=\"2\" samplespersec=\"384001\" bitspersample=\"16\""), 4, "not '384001'"},
    {"no bits per sample", WithWave("channels=\"2\" samplespersec=\"44100\" bitspersample=\"0\""),
     4, "'bitspersample' must be a whole number from 1 to 32"},
    {"a bad stream after a good profile",
     Profiles(AudioProfile + Profile("<stream kind=\"audio\" bitrate=\"x\"/>\n")), 8, "not 'x'"},
};

TEST(ProfileFile, InvalidContentNamesTheFileThePlaceAndTheProblem) {
    const TempFolder folder;
    for (const InvalidContent& content : InvalidContents) {
        SCOPED_TRACE(content.what);
        const auto path = folder.WriteFile("invalid.xml", content.document);
        const auto component = CreateComponent();
        EXPECT_EQ(LoadProfileFile(*component, path), E_FAIL);
        const std::string description = LastErrorDescription();
        EXPECT_THAT(description, StartsWith("The profile file '" + path.string() + "'"));
        EXPECT_THAT(description, HasSubstr("line " + std::to_string(content.line) + ","));
        EXPECT_THAT(description, HasSubstr(content.problem));
        EXPECT_EQ(ProfileCount(*component), ProfileCount(*CreateComponent()))
            << "still the built-in set";
    }
}

} // namespace
} // namespace orv::wmaprofile_test
