// Text between the system and automation strings: ordinary text turns what
// is not UTF-8 into U+FFFD; paths carry every byte through UTF-16 and back.
// Names and keys fold only the ASCII letters.
#include "orvcom/text.h"

#include <climits>
#include <gtest/gtest.h>

namespace orv::testing {
namespace {

TEST(PathText, EveryByteSequenceComesBackAsItWent) {
    struct Case {
        const char* what;
        std::string path;
        std::u16string text;
    };
    const Case cases[] = {
        {"ASCII", "/tmp/a.wav", u"/tmp/a.wav"},
        {"UTF-8", "/tmp/\xC3\x96gg \xE2\x80\x93 \xF0\x9F\x8E\xB5.ogg", u"/tmp/Ögg – 🎵.ogg"},
        {"Latin-1", "/tmp/caf\xE9.wav", u"/tmp/caf\xDCE9.wav"},
        {"a lone continuation byte", "\x80x", u"\xDC80x"},
        {"a truncated sequence before a character",
         "\xE2\x80"
         "a",
         u"\xDCE2\xDC80"
         "a"},
        {"an overlong slash", "\xC0\xAF", u"\xDCC0\xDCAF"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
        {"0xFF between valid UTF-8", "\xC3\xA9\xFF\xC3\xA9", u"é\xDCFFé"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(com::PathToUtf16(c.path), c.text) << c.what;
        EXPECT_EQ(com::Utf16ToPath(c.text), c.path) << c.what;
    }
}

TEST(PathText, SurrogatesThatCarryNoByteBecomeTheReplacementCharacter) {
    EXPECT_EQ(com::Utf16ToPath(u"a\xD800"
                               "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(com::Utf16ToPath(u"\xDC7F"), "\xEF\xBF\xBD");
    EXPECT_EQ(com::Utf16ToPath(u"\xDD00"), "\xEF\xBF\xBD");
}

// Only paths take the escaped form: ordinary text stays free of unpaired
// surrogates in both directions.
TEST(Utf8Text, IllFormedInputBecomesTheReplacementCharacter) {
    EXPECT_EQ(com::Utf8ToUtf16("caf\xE9"), u"caf\uFFFD");
    EXPECT_EQ(com::Utf8ToUtf16("\xE2\x80"
                               "a"),
              u"\uFFFD"
              "a");
    EXPECT_EQ(com::Utf8ToUtf16("\xC3\x96gg"), u"Ögg");
    EXPECT_EQ(com::Utf16ToUtf8(u"caf\xDCE9"), "caf\xEF\xBF\xBD");
    EXPECT_EQ(com::Utf16ToUtf8(u"Ögg 🎵"), "\xC3\x96gg \xF0\x9F\x8E\xB5");
}

// Of every code unit, only A to Z change, each to its own lower-case letter:
// no other script's letter, and no locale, moves anything into ASCII.
TEST(AsciiCase, OnlyTheTwentySixLettersFold) {
    int lowered = 0;
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const auto c = static_cast<char16_t>(unit);
        if (com::AsciiLower(c) != c) {
            ++lowered;
            EXPECT_TRUE(c >= u'A' && c <= u'Z') << unit;
            EXPECT_EQ(com::AsciiLower(c), c + (u'a' - u'A')) << unit;
        }
    }
    EXPECT_EQ(lowered, 26);
    int raised = 0;
    for (int byte = CHAR_MIN; byte <= CHAR_MAX; ++byte) {
        const auto c = static_cast<char>(byte);
        if (com::AsciiUpper(c) != c) {
            ++raised;
            EXPECT_TRUE(c >= 'a' && c <= 'z') << byte;
            EXPECT_EQ(com::AsciiUpper(c), c - ('a' - 'A')) << byte;
        }
    }
    EXPECT_EQ(raised, 26);
}

TEST(AsciiCase, TextsCompareAsTheirAsciiLettersFold) {
    EXPECT_EQ(com::AsciiLowered("FF_All @[`{ 0x7F\xC4"), "ff_all @[`{ 0x7f\xC4");
    EXPECT_EQ(com::AsciiLowered(u"WAV \u00C4 \u0130 \u212A"), u"wav \u00C4 \u0130 \u212A");
    EXPECT_TRUE(com::EqualsIgnoringAsciiCase(u"FormatType", u"FORMATTYPE"));
    EXPECT_TRUE(com::EqualsIgnoringAsciiCase("", ""));
    EXPECT_FALSE(com::EqualsIgnoringAsciiCase("mono", "mon"));
    // U+212A KELVIN SIGN and U+017F LONG S, which Unicode folds to k and s.
    EXPECT_FALSE(com::EqualsIgnoringAsciiCase(u"\u212A", u"k"));
    EXPECT_FALSE(com::EqualsIgnoringAsciiCase(u"\u017Ftereo", u"stereo"));
    EXPECT_FALSE(com::EqualsIgnoringAsciiCase(u"W\u00C4V", u"w\u00E4v"));
    EXPECT_FALSE(com::EqualsIgnoringAsciiCase("a@", "A`"));
}

} // namespace
} // namespace orv::testing
