// The Serialisation text: what reading gives for each type, what writing
// stores, when a write marks the object edited, and texts that are malformed.
#include "format_fixture.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/class_factory.h"
#include "orvcom/com_object.h"
#include "orvcom/text.h"
#include "outside/text_services.h"
#include "support/host_values.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace orv::testing {
namespace {

using SerialisationTest = FormatFixture;

// A WAV bit rate is derived by the object, not stored: it reads as Derived.
constexpr LONG Derived = 0;

// The values a write of Serialisation stores.
HostValues StoredValues(const HostedFormat& f) {
    return {f.FormatType(),   f.SampleRate(),
            f.Channels(),     f.FormatType() == ft_WAV ? Derived : f.BitRate(),
            f.WAVFormatTag(), f.WMAProfile()};
}

TEST_F(SerialisationTest, ReadingGivesTheTypeAndOnlyItsValues) {
    const struct {
        LONG type, sampleRate, channels, bitRate, tag, profile;
        const char* text;
    } cases[] = {
        {.type = ft_WAV,
         .sampleRate = 44100,
         .channels = 2,
         .bitRate = 999,
         .tag = 1,
         .profile = 7,
         .text = "FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1"},
        {.type = ft_WAV,
         .sampleRate = 22050,
         .channels = 1,
         .bitRate = 0,
         .tag = 17,
         .profile = 0,
         .text = "FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=17"},
        {.type = ft_MP3,
         .sampleRate = 48000,
         .channels = 1,
         .bitRate = 128,
         .tag = 85,
         .profile = 3,
         .text = "FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128"},
        {.type = ft_OGG,
         .sampleRate = 44100,
         .channels = 2,
         .bitRate = 160,
         .tag = 1,
         .profile = 0,
         .text = "FormatType=OGG SampleRate=44100 Channels=2 BitRate=160"},
        {.type = ft_MP2,
         .sampleRate = 48000,
         .channels = 2,
         .bitRate = 256,
         .tag = 1,
         .profile = 0,
         .text = "FormatType=MP2 SampleRate=48000 Channels=2 BitRate=256"},
        {.type = ft_MP3,
         .sampleRate = -8000,
         .channels = 0,
         .bitRate = -1,
         .tag = 1,
         .profile = 0,
         .text = "FormatType=MP3 SampleRate=-8000 Channels=0 BitRate=-1"},
        {.type = ft_OGG,
         .sampleRate = 2147483647,
         .channels = -2147483647 - 1,
         .bitRate = 0,
         .tag = 1,
         .profile = 0,
         .text = "FormatType=OGG SampleRate=2147483647 Channels=-2147483648 BitRate=0"},
        {.type = FT_NONE,
         .sampleRate = 44100,
         .channels = 2,
         .bitRate = 128,
         .tag = 1,
         .profile = 0,
         .text = ""},
        {.type = 0,
         .sampleRate = 44100,
         .channels = 2,
         .bitRate = 128,
         .tag = 1,
         .profile = 0,
         .text = ""},
        {.type = FT_ALL,
         .sampleRate = 44100,
         .channels = 2,
         .bitRate = 128,
         .tag = 1,
         .profile = 0,
         .text = ""},
        {.type = ft_MP3 | ft_OGG,
         .sampleRate = 44100,
         .channels = 2,
         .bitRate = 128,
         .tag = 1,
         .profile = 0,
         .text = ""},
    };
    for (const auto& c : cases) {
        format.SetSerialisation(u"");
        format.SetFormatType(c.type);
        format.SetSampleRate(c.sampleRate);
        format.SetChannels(c.channels);
        format.SetBitRate(c.bitRate);
        format.SetWAVFormatTag(c.tag);
        format.SetWMAProfile(c.profile);
        EXPECT_EQ(Utf8(format.Serialisation()), c.text);
    }
}

TEST_F(SerialisationTest, WmaCarriesTheProfileAndAnyProfileFile) {
    format.SetSerialisation(u"FormatType=WMA WMAProfile=21");
    EXPECT_EQ(Utf8(format.Serialisation()), "FormatType=WMA WMAProfile=21");
    format.SetSerialisation(u"FormatType=WMA WMAProfile=3 WMAPrxFile=\"/my profiles/a.prx\"");
    EXPECT_EQ(Utf8(format.Serialisation()),
              "FormatType=WMA WMAProfile=3 WMAPrxFile=\"/my profiles/a.prx\"");
    // Only a WMA text names the profile file.
    format.SetFormatType(ft_MP3);
    EXPECT_EQ(format.Serialisation().find(u"WMAPrxFile"), std::u16string::npos);
}

TEST_F(SerialisationTest, WritingStoresTheValuesOfTheType) {
    const HostValues fresh = StoredValues(NewFormat());
    const LONG freshBitRate = NewFormat().BitRate();
    std::u16string manyPairs;
    for (int i = 0; i < 40; ++i)
        manyPairs += u"A=1 ";
    const struct {
        std::u16string text;
        HostValues expected;
        std::size_t events;
    } cases[] = {
        {u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1", fresh, 0},
        {u"FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128",
         {.formatType = ft_MP3,
          .sampleRate = 48000,
          .channels = 1,
          .bitRate = 128,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        {u"FormatType=OGG SampleRate=44100 Channels=2 BitRate=160",
         {.formatType = ft_OGG,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 160,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        {u"FormatType=MP2 SampleRate=48000 Channels=2 BitRate=256",
         {.formatType = ft_MP2,
          .sampleRate = 48000,
          .channels = 2,
          .bitRate = 256,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        {u"FormatType=MP3",
         {.formatType = ft_MP3,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        {u"formattype=WAV samplerate=22050",
         {.formatType = ft_WAV,
          .sampleRate = 22050,
          .channels = 0,
          .bitRate = Derived,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         1},
        {u"FormatType=wav",
         {.formatType = FT_NONE,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = freshBitRate,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         0},
        {u"FormatType=WAVE",
         {.formatType = FT_NONE,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = freshBitRate,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         0},
        {u"FormatType= WAV",
         {.formatType = FT_NONE,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = freshBitRate,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         0},
        {u"",
         {.formatType = FT_NONE,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = freshBitRate,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         0},
        {u"FormatType=\"MP3\" SampleRate=\"22050\" Channels=\"1\" BitRate=\"64\"",
         {.formatType = ft_MP3,
          .sampleRate = 22050,
          .channels = 1,
          .bitRate = 64,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        {u"FormatType=MP3 SampleRate= 22050 Channels=1 BitRate=8",
         {.formatType = ft_MP3,
          .sampleRate = 0,
          .channels = 1,
          .bitRate = 8,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        {u"FormatType=MP3 BitRate=64 BitRate=128",
         {.formatType = ft_MP3,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 64,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        {u"FormatType=WAV XSampleRate=5 SampleRate=8000 Channels=2 WAVFormatTag=1",
         {.formatType = ft_WAV,
          .sampleRate = 5,
          .channels = 2,
          .bitRate = Derived,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        {u"FormatType=MP2 FormatType=MP3",
         {.formatType = ft_MP2,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        // Far into a long text, with the first occurrence still the one that counts.
        {u"FormatType=MP3 " + manyPairs + u"XChannels=2 Channels=1 samplerate=8000",
         {.formatType = ft_MP3,
          .sampleRate = 8000,
          .channels = 2,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        // Characters whose code units share a byte with "=" are no joiner.
        {u"FormatType=MP3 SampleRate\u033D5 SampleRate\u3D006 SampleRate=8000 Channels=1",
         {.formatType = ft_MP3,
          .sampleRate = 8000,
          .channels = 1,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        {u"Foo=1 Channels=1 FormatType=OGG Bar=\"x y\" SampleRate=8000 BitRate=32",
         {.formatType = ft_OGG,
          .sampleRate = 8000,
          .channels = 1,
          .bitRate = 32,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        // The values of other types are left as they are.
        {u"FormatType=MP3 WAVFormatTag=17 WMAProfile=4 SampleRate=44100 Channels=2 BitRate=0",
         {.formatType = ft_MP3,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0},
         1},
        {u"FormatType=WAV BitRate=320 SampleRate=44100 Channels=2 WAVFormatTag=17",
         {.formatType = ft_WAV,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = Derived,
          .wavFormatTag = 17,
          .wmaProfile = 0},
         1},
    };
    for (const auto& c : cases) {
        const auto target = NewFormat();
        target.SetSerialisation(c.text);
        EXPECT_EQ(StoredValues(target), c.expected) << Utf8(c.text);
        EXPECT_EQ(target.events().size(), c.events) << Utf8(c.text);
        EXPECT_EQ(target.Edited(), c.events ? VARIANT_TRUE : VARIANT_FALSE) << Utf8(c.text);
    }
}

TEST_F(SerialisationTest, AWavBitRateFollowsTheWrittenValuesNotTheOldOne) {
    const LONG freshBitRate = NewFormat().BitRate();
    format.SetBitRate(freshBitRate + 999);
    format.events().clear();
    format.SetSerialisation(format.Serialisation());
    EXPECT_EQ(format.BitRate(), freshBitRate);
    EXPECT_TRUE(format.events().empty());

    // The same values reached through the property writers derive the same rate.
    const auto reference = NewFormat();
    reference.SetSampleRate(22050);
    reference.SetChannels(1);
    format.SetSerialisation(u"FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=1");
    EXPECT_EQ(format.BitRate(), reference.BitRate());
    EXPECT_NE(format.BitRate(), freshBitRate);
}

TEST_F(SerialisationTest, ANumberIsTheLeadingNumberRoundedHalfToEven) {
    const struct {
        std::u16string value;
        LONG number;
    } cases[] = {
        {u"44100", 44100},
        {u"44100.5", 44100},
        {u"44101.5", 44102},
        {u"-2.5", -2},
        {u"-3.5", -4},
        {u"0.5", 0},
        {u"1.5", 2},
        {u"0.49999", 0},
        {u"2.5E4", 25000},
        {u"2.5e4", 25000},
        {u"25D-1", 2},
        {u"1E", 1},
        {u"1E+", 1},
        {u"7E-400", 0},
        {u"12kHz", 12},
        {u"1,000", 1},
        {u"1.2.3", 1},
        {u".5", 0},
        {u".6", 1},
        {u"5.", 5},
        {u"+17", 17},
        {u"-0", 0},
        {u"abc", 0},
        {u"", 0},
        {u"-", 0},
        {u".", 0},
        {u"E5", 0},
        {u" 4 4 1\t0\n0 ", 44100},
        {u"- 1 . 5 e 1", -15},
        {u"\r5", 0},
        {u"&H1F", 31},
        {u"&h1f", 31},
        {u"& H 1 F", 31},
        {u"&HFFFFFFFF", -1},
        {u"&H80000000", -2147483647 - 1},
        {u"&H7FFFFFFF", 2147483647},
        {u"&H000000001", 1},
        {u"&HG", 0},
        {u"&O17", 15},
        {u"&o777", 511},
        {u"&O8", 0},
        {u"&17", 0},
        {u"-&H10", 0},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"2147483647.49", 2147483647},
        {u"-2147483648.5", -2147483647 - 1},
        {u"000000000000000000000000000000000000000000000000000000000012", 12},
    };
    for (const auto& c : cases) {
        format.SetSerialisation(u"FormatType=MP3 SampleRate=\"" + c.value + u"\"");
        EXPECT_EQ(format.SampleRate(), c.number) << Utf8(c.value);
    }
}

TEST_F(SerialisationTest, ANumberOutsideThirtyTwoBitsFailsWithOverflow) {
    const std::u16string tooLarge[] = {
        u"9999999999", u"2147483648", u"-2147483649", u"2147483647.5",  u"-2147483648.51",
        u"1E10",       u"1D400",      u"&H100000000", u"&O40000000000",
    };
    const LONG freshBitRate = NewFormat().BitRate();
    for (const auto& value : tooLarge) {
        const auto target = NewFormat();
        const com::Bstr text(u"FormatType=OGG SampleRate=11025 Channels=" + value + u" BitRate=32");
        EXPECT_EQ(target->put_Serialisation(text.get()), CTL_E_OVERFLOW) << Utf8(value);
        // What came before the failing value stays stored; nothing after it.
        EXPECT_EQ(target.FormatType(), ft_OGG);
        EXPECT_EQ(target.SampleRate(), 11025);
        EXPECT_EQ(target.Channels(), 2);
        EXPECT_EQ(target.BitRate(), freshBitRate);
        EXPECT_TRUE(target.events().empty()) << Utf8(value);
        EXPECT_EQ(target.Edited(), VARIANT_FALSE);
    }
}

TEST_F(SerialisationTest, MalformedTextsAreReadAsFarAsTheyGo) {
    using namespace std::string_literals;
    const struct {
        std::u16string text;
        HostValues expected;
    } cases[] = {
        {u"FormatType=MP3\0 SampleRate=8000"s,
         {.formatType = FT_NONE,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"FormatType=MP3 SampleRate=80\0"
         "00 Channels=\0"s,
         {.formatType = ft_MP3,
          .sampleRate = 80,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"\0FormatType=MP2\0"s,
         {.formatType = FT_NONE,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"FormatType=MP3 SampleRate=\"22050 Channels=2",
         {.formatType = ft_MP3,
          .sampleRate = 22050,
          .channels = 2,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"FormatType=\"MP3",
         {.formatType = ft_MP3,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"FormatType=MP3 SampleRate=",
         {.formatType = ft_MP3,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"FormatType=MP3 SampleRate",
         {.formatType = ft_MP3,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"FormatType=MP3 SampleRate=\"",
         {.formatType = ft_MP3,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"FormatType=MP3 SampleRate=\"\"",
         {.formatType = ft_MP3,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"FormatType=MP3 SampleRate=\"   \" BitRate=\t",
         {.formatType = ft_MP3,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"FormatType=MP3\tSampleRate=8000",
         {.formatType = FT_NONE,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"FormatType=MP3 Channels==2 BitRate=\"=\"",
         {.formatType = ft_MP3,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"FormatType=MP3 SampleRate=\"\"\"8000\"",
         {.formatType = ft_MP3,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"==== \"\"\" FormatType=MP2 ====",
         {.formatType = ft_MP2,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"FormatType=OGG SampleRate=\xD800\xDC00 1",
         {.formatType = ft_OGG,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"=",
         {.formatType = FT_NONE,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
        {u"\"",
         {.formatType = FT_NONE,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 0,
          .wavFormatTag = 1,
          .wmaProfile = 0}},
    };
    for (const auto& c : cases) {
        const auto target = NewFormat();
        target.SetBitRate(0);
        target.SetSerialisation(c.text);
        EXPECT_EQ(StoredValues(target), c.expected) << Utf8(c.text);
    }
}

TEST_F(SerialisationTest, TextsOfAnyLengthAreRead) {
    const std::u16string filler(200000, u'x');
    format.SetSerialisation(filler + u" FormatType=MP3 SampleRate=8000 Channels=1 BitRate=" +
                            std::u16string(100000, u'9').insert(0, u"0.") + u" " + filler);
    EXPECT_EQ(StoredValues(format), (HostValues{.formatType = ft_MP3,
                                                .sampleRate = 8000,
                                                .channels = 1,
                                                .bitRate = 1,
                                                .wavFormatTag = 1,
                                                .wmaProfile = 0}));
}

TEST_F(SerialisationTest, AWriteMarksTheObjectEditedOnceWhateverChanged) {
    format.SetSerialisation(u"FormatType=MP2 SampleRate=8000 Channels=1 BitRate=8");
    EXPECT_EQ(format.events(), (std::vector<VARIANT_BOOL>{VARIANT_TRUE}));
    format.events().clear();
    format.SetSerialisation(u"FormatType=MP2 SampleRate=8000 Channels=1 BitRate=8");
    EXPECT_TRUE(format.events().empty());
    // Leaving the five types is not a change: no mark, whatever the type was.
    format.SetEdited(VARIANT_FALSE);
    format.events().clear();
    format.SetSerialisation(u"FormatType=NONE");
    EXPECT_EQ(format.FormatType(), FT_NONE);
    EXPECT_TRUE(format.events().empty());
    EXPECT_EQ(format.Edited(), VARIANT_FALSE);
}

TEST_F(SerialisationTest, InhibitedEventsStillMarkTheObjectEdited) {
    format.SetInhibitEvents(VARIANT_TRUE);
    format.SetSerialisation(u"FormatType=MP3 SampleRate=8000 Channels=1 BitRate=8");
    EXPECT_TRUE(format.events().empty());
    EXPECT_EQ(format.Edited(), VARIANT_TRUE);
}

TEST_F(SerialisationTest, ReadingAndWritingBackChangesNothing) {
    const std::u16string texts[] = {
        u"FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=17",
        u"FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128",
        u"FormatType=OGG SampleRate=44100 Channels=2 BitRate=160",
        u"FormatType=MP2 SampleRate=48000 Channels=2 BitRate=256",
        u"FormatType=WMA WMAProfile=21",
        u"FormatType=WMA WMAProfile=3 WMAPrxFile=\"/my profiles/x.prx\"",
    };
    for (const auto& text : texts) {
        format.SetSerialisation(text);
        const HostValues before = ReadHostValues(*format.get());
        format.events().clear();
        format.SetSerialisation(format.Serialisation());
        EXPECT_EQ(ReadHostValues(*format.get()), before) << Utf8(text);
        EXPECT_TRUE(format.events().empty()) << Utf8(text);
    }
    for (const LONG other : {LONG{FT_NONE}, LONG{0}, LONG{FT_ALL}, LONG{ft_WAV | ft_WMA}}) {
        format.SetFormatType(other);
        format.events().clear();
        format.SetSerialisation(format.Serialisation());
        EXPECT_EQ(format.FormatType(), FT_NONE) << other;
        EXPECT_TRUE(format.events().empty()) << other;
    }
}

class ProfileFileTest : public SerialisationTest {
protected:
    std::filesystem::path folder = sandbox.folder() / "profiles";

    std::u16string MakeFile(const std::string& name) {
        std::filesystem::create_directories(folder);
        const auto file = folder / name;
        std::ofstream(file) << "<profile/>";
        return com::Utf8ToUtf16(file.string());
    }
};

TEST_F(ProfileFileTest, AnyPathTravelsThroughTheTextUnchanged) {
    const std::string names[] = {
        "plain.prx",
        "my set.prx",
        "a \"quoted\" one.prx",
        "100% sure.prx",
        "%22 and %25.prx",
        "Chœur été 日本 🎵.prx",
        "key=value FormatType=MP3.prx",
        " leading space",
        "trailing space ",
        "\"",
    };
    for (const auto& name : names) {
        const auto path = MakeFile(name);
        format.SetFormatType(ft_WMA);
        format.SetWMAPrxFile(path);
        ASSERT_EQ(format.WMAPrxFile(), path) << name;
        const auto text = format.Serialisation();

        const auto reader = NewFormat();
        reader.SetSerialisation(text);
        EXPECT_EQ(reader.WMAPrxFile(), path) << Utf8(text);
        EXPECT_EQ(reader.FormatType(), ft_WMA) << Utf8(text);
    }
}

TEST_F(ProfileFileTest, TextsStoredBeforeTheEncodingReadAsBefore) {
    const struct {
        std::u16string text;
        std::u16string path;
    } cases[] = {
        {u"FormatType=WMA WMAProfile=3 WMAPrxFile=/path/x.prx", u"/path/x.prx"},
        {u"FormatType=WMA WMAProfile=3 WMAPrxFile=\"/path with space/x.prx\"",
         u"/path with space/x.prx"},
        {u"FormatType=WMA WMAPrxFile=/url%20style.prx WMAProfile=3", u"/url%20style.prx"},
        {u"FormatType=WMA WMAProfile=3", u""},
        {u"FormatType=WMA WMAProfile=3 WMAPrxFile=", u""},
    };
    for (const auto& c : cases) {
        format.SetSerialisation(c.text);
        EXPECT_EQ(format.WMAPrxFile(), c.path) << Utf8(c.text);
        EXPECT_EQ(format.WMAProfile(), 3) << Utf8(c.text);
    }
}

TEST_F(ProfileFileTest, APathChangeAloneIsNoEditAndIsNotChecked) {
    format.SetSerialisation(u"FormatType=WMA WMAProfile=3 WMAPrxFile=/old.prx");
    format.SetEdited(VARIANT_FALSE);
    format.events().clear();
    format.SetSerialisation(u"FormatType=WMA WMAProfile=3 WMAPrxFile=\"/does not/exist.prx\"");
    EXPECT_EQ(format.WMAPrxFile(), u"/does not/exist.prx");
    EXPECT_TRUE(format.events().empty());
    EXPECT_EQ(format.Edited(), VARIANT_FALSE);
    // A WMA text without a path clears it; a text of another type leaves it.
    format.SetSerialisation(u"FormatType=MP3 WMAPrxFile=/other.prx");
    EXPECT_EQ(format.WMAPrxFile(), u"/does not/exist.prx");
    format.SetSerialisation(u"FormatType=WMA WMAProfile=3");
    EXPECT_EQ(format.WMAPrxFile(), u"");
}

TEST_F(SerialisationTest, WithoutTheTextServiceReadAndWriteFail) {
    Uninstall(ProgID_TextServices);
    // A thread of its own, and an object of that thread: the service is
    // created once per thread.
    std::thread([&] {
        auto own = NewFormat();
        own.SetFormatType(ft_MP3);
        com::Bstr text;
        EXPECT_EQ(own->get_Serialisation(text.put()), CTL_E_CANTCREATEOBJECT);
        EXPECT_EQ(text.get(), nullptr);
        EXPECT_EQ(own->put_Serialisation(com::Bstr(u"FormatType=WAV").get()),
                  CTL_E_CANTCREATEOBJECT);
        EXPECT_EQ(own.FormatType(), ft_MP3);
    }).join();
}

// A text service that does the real one's work and then changes every text
// it was handed by reference, in place or by replacing it, as a by-reference
// argument allows: each call must still be handed the texts as written.
class MeddlingTexts final : public com::ComObject<ITextServices> {
public:
    static inline com::ComPtr<ITextServices> real;
    static HRESULT Create(REFIID riid, void** ppv) {
        return com::CreateInstanceOf<MeddlingTexts>(riid, ppv);
    }

    HRESULT STDMETHODCALLTYPE SetKeyValue(BSTR* text, BSTR* key, BSTR* value, BSTR* joiner,
                                          LONG* option, BSTR* separator, BSTR* result) override {
        const HRESULT status =
            real->SetKeyValue(text, key, value, joiner, option, separator, result);
        for (BSTR* handed : {text, key, value, joiner, separator})
            Meddle(handed);
        return status;
    }
    HRESULT STDMETHODCALLTYPE ReadToken(BSTR* text, LONG* start, BSTR* delimiter, LONG* found,
                                        LONG* option1, LONG* option2, BSTR* result) override {
        const HRESULT status =
            real->ReadToken(text, start, delimiter, found, option1, option2, result);
        Meddle(text);
        Meddle(delimiter);
        return status;
    }
    HRESULT STDMETHODCALLTYPE DecodeValue(BSTR* value, BSTR* result) override {
        const HRESULT status = real->DecodeValue(value, result);
        Meddle(value);
        return status;
    }
    HRESULT STDMETHODCALLTYPE NoteStep(BSTR label) override { return real->NoteStep(label); }

private:
    void Meddle(BSTR* text) {
        if (*text && SysStringLen(*text) > 0 && ++calls_ % 2 == 0) {
            (*text)[0] = u'#';
        } else {
            SysFreeString(*text);
            *text = SysAllocString(u"#=\" \"#");
        }
    }
    int calls_ = 0;
};

constexpr CLSID CLSID_MeddlingTexts = {
    0x6F1D2C14, 0x5A8E, 0x4C3B, {0x9E, 0x41, 0x0B, 0x7A, 0x12, 0x33, 0x54, 0x14}};

TEST_F(SerialisationTest, EveryServiceCallIsHandedTheTextsAsWrittenWhateverEarlierCallsDidToThem) {
    ASSERT_EQ(CoCreateInstance(CLSID_TextServices, nullptr, CLSCTX_INPROC_SERVER, IID_ITextServices,
                               MeddlingTexts::real.put_void()),
              S_OK);
    const StandIn meddling(ProgID_TextServices, CLSID_MeddlingTexts, MeddlingTexts::Create);
    // A thread of its own: the service is created once per thread.
    std::thread([] {
        const HostedFormat f = NewFormat();
        for (int round = 0; round < 2; ++round) {
            f.SetSerialisation(u"FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128");
            // The profile of the first round's WMA text stays: an MP3 text leaves it.
            EXPECT_EQ(StoredValues(f), (HostValues{.formatType = ft_MP3,
                                                   .sampleRate = 48000,
                                                   .channels = 1,
                                                   .bitRate = 128,
                                                   .wavFormatTag = 1,
                                                   .wmaProfile = round == 0 ? 0 : 3}));
            EXPECT_EQ(f.Serialisation(), u"FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128");
            f.SetSerialisation(u"FormatType=WMA WMAProfile=3 WMAPrxFile=\"/a b/c.prx\"");
            EXPECT_EQ(f.WMAProfile(), 3);
            EXPECT_EQ(f.WMAPrxFile(), u"/a b/c.prx");
            EXPECT_EQ(f.Serialisation(), u"FormatType=WMA WMAProfile=3 WMAPrxFile=\"/a b/c.prx\"");
        }
    }).join();
    MeddlingTexts::real.reset();
}

} // namespace
} // namespace orv::testing
