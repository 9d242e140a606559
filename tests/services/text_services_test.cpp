// TextServices through its class: building the key=value text, cutting values
// out of it, the value encoding that keeps any path intact, and the step trace.
#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "provider_module.h"
#include "support/environment.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace orv::testing {
namespace {

std::string Utf8(std::u16string_view text) {
    return com::Utf16ToUtf8(text);
}

class TextServicesTest : public ::testing::Test {
protected:
    com::ComPtr<ITextServices> texts = CreateService<ITextServices>(providers::CreateTextServices);

    std::u16string SetKeyValue(std::u16string_view text, std::u16string_view key,
                               std::u16string_view value) const {
        com::Bstr t(text), k(key), v(value), joiner(u"="), separator(u" ");
        LONG option = 0;
        com::Bstr result;
        EXPECT_EQ(texts->SetKeyValue(t.ref(), k.ref(), v.ref(), joiner.ref(), &option,
                                     separator.ref(), result.put()),
                  S_OK);
        return result.str();
    }

    struct Token {
        std::u16string text;
        LONG found;
    };
    Token ReadToken(std::u16string_view text, LONG start, std::u16string_view delimiter) const {
        com::Bstr t(text), d(delimiter), result;
        LONG found = -7, a = -1, b = -1;
        EXPECT_EQ(texts->ReadToken(t.ref(), &start, d.ref(), &found, &a, &b, result.put()), S_OK);
        return {result.str(), found};
    }

    std::u16string Decode(std::u16string_view value) const {
        com::Bstr v(value), result;
        EXPECT_EQ(texts->DecodeValue(v.ref(), result.put()), S_OK);
        return result.str();
    }

    // Cuts the value of key out of text the way the format object does:
    // after the joiner, either a quoted value or up to the next space.
    std::u16string ValueAfter(std::u16string_view text, std::u16string_view key) const {
        const auto at = text.find(std::u16string(key) + u"=");
        EXPECT_NE(at, std::u16string_view::npos);
        const LONG joiner = ReadToken(text, static_cast<LONG>(at + 1), u"=").found;
        const bool quoted = static_cast<std::size_t>(joiner) < text.size() && text[joiner] == u'"';
        return quoted ? ReadToken(text, joiner + 2, u"\"").text
                      : ReadToken(text, joiner + 1, u" ").text;
    }
};

TEST_F(TextServicesTest, SetKeyValueAppendsOnePairAfterTheExistingOnes) {
    const struct {
        std::u16string text, key, value, result;
    } cases[] = {
        {u"", u"FormatType", u"WAV", u"FormatType=WAV"},
        {u"FormatType=WAV", u"SampleRate", u"44100", u"FormatType=WAV SampleRate=44100"},
        {u"FormatType=WMA WMAProfile=3", u"WMAPrxFile", u"/profiles/my set.prx",
         u"FormatType=WMA WMAProfile=3 WMAPrxFile=\"/profiles/my set.prx\""},
        {u"A=1", u"Empty", u"", u"A=1 Empty="},
        {u"", u"Blank", u" ", u"Blank=\" \""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetKeyValue(c.text, c.key, c.value), c.result) << Utf8(c.result);
}

TEST_F(TextServicesTest, SetKeyValueLeavesItsArgumentsAlone) {
    com::Bstr text(u"A=1"), key(u"Path"), value(u"/x y/z.prx"), joiner(u"="), separator(u" ");
    const BSTR pointers[] = {text.get(), key.get(), value.get(), joiner.get(), separator.get()};
    LONG option = 0;
    com::Bstr result;
    ASSERT_EQ(texts->SetKeyValue(text.ref(), key.ref(), value.ref(), joiner.ref(), &option,
                                 separator.ref(), result.put()),
              S_OK);
    const BSTR after[] = {text.get(), key.get(), value.get(), joiner.get(), separator.get()};
    EXPECT_TRUE(std::equal(std::begin(pointers), std::end(pointers), std::begin(after)));
    EXPECT_EQ(text.view(), u"A=1");
    EXPECT_EQ(value.view(), u"/x y/z.prx");
    EXPECT_EQ(option, 0);
}

TEST_F(TextServicesTest, AnyPathReadsBackExactlyAsItWasWritten) {
    const std::u16string paths[] = {
        u"/plain/x.prx",
        u"/with space/x.prx",
        u"  leading and trailing  ",
        u"/a \"quoted\" name.prx",
        u"\"",
        u"\"starts with a quote",
        u"/100% sure.prx",
        u"/literal %22 and %25 and %2 and %.prx",
        u"%",
        u"/names/Chœur été ünï 日本語 🎵.prx",
        u"/key=value FormatType=MP3 WMAPrxFile=/elsewhere.prx",
        u"/tab\tand\nnewline.prx",
        u"",
    };
    for (const auto& path : paths) {
        const auto text = SetKeyValue(u"FormatType=WMA WMAProfile=3", u"WMAPrxFile", path);
        EXPECT_EQ(Decode(ValueAfter(text, u"WMAPrxFile")), path) << Utf8(text);
    }
}

TEST_F(TextServicesTest, TextsWrittenWithoutEncodingDecodeUnchanged) {
    const struct {
        std::u16string stored, decoded;
    } cases[] = {
        {u"/path/x.prx", u"/path/x.prx"},
        {u"/path with space/x.prx", u"/path with space/x.prx"},
        {u"/url%20style/x.prx", u"/url%20style/x.prx"},
        {u"/ends with %2", u"/ends with %2"},
        {u"%", u"%"},
        {u"", u""},
        // Only the two sequences of the encoding are turned back, each once.
        {u"%22", u"\""},
        {u"%25", u"%"},
        {u"%2522", u"%22"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.stored), c.decoded) << Utf8(c.stored);
}

TEST_F(TextServicesTest, ReadTokenCutsFromTheStartToTheDelimiter) {
    const std::u16string text = u"FormatType=WAV SampleRate=\"44100\"";
    const struct {
        LONG start;
        std::u16string delimiter;
        std::u16string token;
        LONG found;
    } cases[] = {
        {1, u"=", u"FormatType", 11},
        {12, u" ", u"WAV", 15},
        {16, u"=", u"SampleRate", 26},
        {28, u"\"", u"44100", 33},
        {16, u" ", u"SampleRate=\"44100\"", 0},
        {33, u"\"", u"", 33},
        {34, u"\"", u"", 0},
        {40, u" ", u"", 0},
        {1, u"Rate=", u"FormatType=WAV Sample", 22},
        {5, u"", u"", 5},
    };
    for (const auto& c : cases) {
        const auto token = ReadToken(text, c.start, c.delimiter);
        EXPECT_EQ(token.text, c.token) << c.start << " " << Utf8(c.delimiter);
        EXPECT_EQ(token.found, c.found) << c.start << " " << Utf8(c.delimiter);
    }
}

TEST_F(TextServicesTest, ReadTokenCountsUtf16Characters) {
    const auto token = ReadToken(u"🎵é=x", 1, u"=");
    EXPECT_EQ(token.text, u"🎵é");
    EXPECT_EQ(token.found, 4);
}

TEST_F(TextServicesTest, ReadTokenRefusesAStartBeforeTheText) {
    com::Bstr text(u"abc"), delimiter(u"b"), result(u"old");
    LONG start = 0, found = 9, a = -1, b = -1;
    EXPECT_EQ(texts->ReadToken(text.ref(), &start, delimiter.ref(), &found, &a, &b, result.put()),
              CTL_E_ILLEGALFUNCTIONCALL);
    EXPECT_EQ(result.get(), nullptr);
}

TEST_F(TextServicesTest, MissingArgumentPointersAreRefused) {
    com::Bstr text(u"a"), result;
    LONG option = 0, start = 1;
    EXPECT_EQ(texts->SetKeyValue(text.ref(), nullptr, text.ref(), text.ref(), &option, text.ref(),
                                 result.put()),
              E_POINTER);
    EXPECT_EQ(
        texts->ReadToken(text.ref(), &start, text.ref(), nullptr, &option, &option, result.put()),
        E_POINTER);
    EXPECT_EQ(texts->DecodeValue(nullptr, result.put()), E_POINTER);
    EXPECT_EQ(texts->DecodeValue(text.ref(), nullptr), E_POINTER);
}

// Sets ORVANE_TRACE_STEPS for the lifetime of the fixture.
class StepTraceTest : public TextServicesTest {
protected:
    TempFolder folder;

    void TraceTo(const std::filesystem::path& file) {
        orv::testing::SetEnvironment("ORVANE_TRACE_STEPS", file.string().c_str());
    }
    void TearDown() override { orv::testing::SetEnvironment("ORVANE_TRACE_STEPS", nullptr); }

    HRESULT Note(std::u16string_view label) const {
        return texts->NoteStep(com::Bstr(label).get());
    }

    static std::string Contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

TEST_F(StepTraceTest, EachLabelIsAppendedAsALine) {
    const auto trace = folder.WriteFile("steps.txt", "earlier\n");
    TraceTo(trace);
    for (const auto* label : {u"Find current format type", u"WAV", u"Étape", u""})
        EXPECT_EQ(Note(label), S_OK);
    EXPECT_EQ(Contents(trace), "earlier\nFind current format type\nWAV\nÉtape\n\n");
}

TEST_F(StepTraceTest, WithoutTheVariableNothingIsRecorded) {
    const auto trace = folder.path() / "steps.txt";
    TraceTo(trace);
    ASSERT_EQ(Note(u"first"), S_OK);
    orv::testing::SetEnvironment("ORVANE_TRACE_STEPS", nullptr);
    EXPECT_EQ(Note(u"second"), S_OK);
    orv::testing::SetEnvironment("ORVANE_TRACE_STEPS", "");
    EXPECT_EQ(Note(u"third"), S_OK);
    EXPECT_EQ(Contents(trace), "first\n");
}

TEST_F(StepTraceTest, ATraceThatCannotBeWrittenIsReported) {
    TraceTo(folder.path() / "no such folder" / "steps.txt");
    EXPECT_EQ(Note(u"WAV"), CTL_E_PATHFILEACCESSERROR);
}

} // namespace
} // namespace orv::testing
