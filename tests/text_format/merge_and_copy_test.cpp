// Merge and Copy object to object: what travels, what stays, and how many
// Edited events each object raises.
#include "format_fixture.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "orvcom/variant_owner.h"
#include "outside/file_services.h"
#include "support/error_description.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace orv::testing {
namespace {

class MergeAndCopyTest : public FormatFixture {
protected:
    // Sets a text and forgets the events and the mark it caused.
    static HostedFormat Prepared(HostedFormat object, std::u16string_view text) {
        object.SetSerialisation(text);
        object.SetEdited(VARIANT_FALSE);
        object.events().clear();
        return object;
    }
    // Copy through the interface, the copy connected to a sink of its own.
    static HostedFormat CopyOf(const HostedFormat& original) {
        com::ComPtr<_CAudioFormat> copy;
        EXPECT_EQ(original->Copy(copy.put()), S_OK) << LastErrorDescription();
        return HostedFormat(std::move(copy));
    }
    std::u16string ExistingFile(const char* name) const {
        const auto file = sandbox.folder() / name;
        std::ofstream(file) << "<profile/>";
        return com::Utf8ToUtf16(file.string());
    }
};

const std::vector<VARIANT_BOOL> OneEdit = {VARIANT_TRUE};
const std::vector<VARIANT_BOOL> NoEvent = {};

TEST_F(MergeAndCopyTest, MergingNothingLeavesNoFormatType) {
    auto target =
        Prepared(NewFormat(), u"FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=1");
    ASSERT_EQ(target->Merge(nullptr), S_OK);
    EXPECT_EQ(target.FormatType(), 0);
    EXPECT_EQ(target.SampleRate(), 22050);
    EXPECT_EQ(target.Edited(), VARIANT_TRUE);
    EXPECT_EQ(target.events(), OneEdit);
    EXPECT_EQ(target.Description(), u"");
    EXPECT_EQ(target.Serialisation(), u"");

    target.events().clear();
    ASSERT_EQ(target->Merge(nullptr), S_OK);
    EXPECT_EQ(target.events(), NoEvent);
}

TEST_F(MergeAndCopyTest, MergeTakesTheSourcesTypeAndItsValues) {
    // The WAV bit rate does not travel: the target derives its own.
    const LONG wavBitRate = NewFormat().BitRate();
    const struct {
        std::u16string target, source;
        std::u16string merged; // the target's text afterwards
        LONG bitRate;
        std::size_t events;
    } cases[] = {
        {.target = u"FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128",
         .source = u"",
         .merged = u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1",
         .bitRate = wavBitRate,
         .events = 1},
        {.target = u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=17",
         .source = u"FormatType=MP3 SampleRate=44100 Channels=2 BitRate=64",
         .merged = u"FormatType=MP3 SampleRate=44100 Channels=2 BitRate=64",
         .bitRate = 64,
         .events = 1},
        {.target = u"FormatType=OGG SampleRate=8000 Channels=1 BitRate=32",
         .source = u"FormatType=OGG SampleRate=8000 Channels=1 BitRate=32",
         .merged = u"FormatType=OGG SampleRate=8000 Channels=1 BitRate=32",
         .bitRate = 32,
         .events = 0},
        {.target = u"FormatType=MP2 SampleRate=44100 Channels=2 BitRate=999",
         .source = u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1",
         .merged = u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1",
         .bitRate = wavBitRate,
         .events = 1},
    };
    for (const auto& c : cases) {
        auto target = Prepared(NewFormat(), c.target);
        auto source = NewFormat();
        if (!c.source.empty())
            Prepared(source, c.source);
        ASSERT_EQ(target->Merge(source.get()), S_OK);
        EXPECT_EQ(target.Serialisation(), c.merged) << Utf8(c.target);
        EXPECT_EQ(target.BitRate(), c.bitRate) << Utf8(c.target);
        EXPECT_EQ(target.events().size(), c.events) << Utf8(c.target);
        EXPECT_EQ(source.events(), NoEvent);
    }
}

TEST_F(MergeAndCopyTest, ASourceWithoutOneOfTheFiveTypesGivesNoneWithoutAnEvent) {
    for (const LONG type : {LONG{FT_NONE}, LONG{0}, LONG{FT_ALL}, LONG{ft_MP3 | ft_WAV}}) {
        auto target = Prepared(NewFormat(), u"FormatType=MP3 SampleRate=1 Channels=1 BitRate=1");
        auto source = NewFormat();
        source.SetFormatType(type);
        ASSERT_EQ(target->Merge(source.get()), S_OK);
        EXPECT_EQ(target.FormatType(), FT_NONE) << type;
        EXPECT_EQ(target.SampleRate(), 1) << type;
        EXPECT_EQ(target.events(), NoEvent) << type;
        EXPECT_EQ(target.Edited(), VARIANT_FALSE) << type;
    }
}

TEST_F(MergeAndCopyTest, OnlyTheTextTravels) {
    auto target =
        Prepared(NewFormat(), u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=17");
    auto source = NewFormat();
    source.SetFormatType(ft_MP3);
    source.SetWAVFormatTag(85);
    source.SetBitsPerSample(8);
    source.SetInhibitEvents(VARIANT_TRUE);
    com::Variant note;
    note.get().vt = VT_BSTR;
    note.get().bstrVal = com::AllocBstr(u"the source's own note");
    source.SetUserData(note.get());
    ASSERT_EQ(target->Merge(source.get()), S_OK);
    EXPECT_EQ(target.FormatType(), ft_MP3);
    EXPECT_EQ(target.WAVFormatTag(), 17);
    EXPECT_EQ(target.BitsPerSample(), 16);
    EXPECT_EQ(target.InhibitEvents(), VARIANT_FALSE);
    EXPECT_EQ(target.UserData(), u"");
}

TEST_F(MergeAndCopyTest, TheProfileFileTravelsWithWmaButAloneIsNoEdit) {
    auto target = Prepared(NewFormat(), u"FormatType=WMA WMAProfile=3 WMAPrxFile=/old.prx");
    auto source = Prepared(NewFormat(), u"FormatType=WMA WMAProfile=3 WMAPrxFile=\"/new one.prx\"");
    ASSERT_EQ(target->Merge(source.get()), S_OK);
    EXPECT_EQ(target.WMAPrxFile(), u"/new one.prx");
    EXPECT_EQ(target.events(), NoEvent);

    auto withoutFile = Prepared(NewFormat(), u"FormatType=WMA WMAProfile=4");
    ASSERT_EQ(target->Merge(withoutFile.get()), S_OK);
    EXPECT_EQ(target.WMAPrxFile(), u"");
    EXPECT_EQ(target.WMAProfile(), 4);
    EXPECT_EQ(target.events(), OneEdit);
}

TEST_F(MergeAndCopyTest, MergingAnObjectIntoItselfChangesNothing) {
    for (const auto* text : {u"FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=17",
                             u"FormatType=MP3 SampleRate=48000 Channels=2 BitRate=320",
                             u"FormatType=WMA WMAProfile=2 WMAPrxFile=\"/a b.prx\""}) {
        auto object = Prepared(NewFormat(), text);
        ASSERT_EQ(object->Merge(object.get()), S_OK);
        EXPECT_EQ(object.Serialisation(), text);
        EXPECT_EQ(object.events(), NoEvent) << Utf8(text);
    }
}

TEST_F(MergeAndCopyTest, ASourceThatCannotBeReadFailsTheMergeAndChangesNothing) {
    auto target = Prepared(NewFormat(), u"FormatType=OGG SampleRate=8000 Channels=1 BitRate=32");
    const auto source = CreateUnreadableFormat(E_ACCESSDENIED);
    EXPECT_EQ(target->Merge(source.get()), E_ACCESSDENIED);
    EXPECT_EQ(target.Serialisation(), u"FormatType=OGG SampleRate=8000 Channels=1 BitRate=32");
    EXPECT_EQ(target.events(), NoEvent);
}

TEST_F(MergeAndCopyTest, ACopyIsEditedOnlyWhenItDiffersFromANewObject) {
    const struct {
        std::u16string text;
        VARIANT_BOOL edited;
    } cases[] = {
        {u"", VARIANT_FALSE},
        {u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1", VARIANT_FALSE},
        {u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=17", VARIANT_TRUE},
        {u"FormatType=MP3 SampleRate=44100 Channels=2 BitRate=128", VARIANT_TRUE},
        {u"FormatType=WMA WMAProfile=0", VARIANT_TRUE},
    };
    for (const auto& c : cases) {
        auto original = NewFormat();
        if (!c.text.empty())
            Prepared(original, c.text);
        const auto before = original.Serialisation();
        const auto copy = CopyOf(original);
        ASSERT_TRUE(copy.get());
        EXPECT_NE(copy.get(), original.get());
        EXPECT_EQ(copy.Serialisation(), before) << Utf8(c.text);
        EXPECT_EQ(copy.Edited(), c.edited) << Utf8(c.text);
        EXPECT_EQ(copy.UserData(), u"");
        EXPECT_EQ(original.Serialisation(), before);
        EXPECT_EQ(original.events(), NoEvent);
    }
}

TEST_F(MergeAndCopyTest, ACopyKeepsTheProfileFileOnlyWhileItExists) {
    const auto kept = ExistingFile("kept.prx");
    const auto deleted = ExistingFile("deleted one.prx");
    const struct {
        LONG type;
        std::u16string path;
        bool remove;
        std::u16string copied;
    } cases[] = {
        {ft_WMA, kept, false, kept},
        {ft_WMA, deleted, true, u""},
        {ft_MP3, kept, false, kept},
    };
    for (const auto& c : cases) {
        auto original = NewFormat();
        original.SetFormatType(c.type);
        original.SetWMAProfile(5);
        original.SetWMAPrxFile(c.path);
        ASSERT_EQ(original.WMAPrxFile(), c.path);
        if (c.remove)
            std::filesystem::remove(com::Utf16ToUtf8(c.path));
        const auto copy = CopyOf(original);
        ASSERT_TRUE(copy.get());
        EXPECT_EQ(copy.WMAPrxFile(), c.copied) << Utf8(c.path);
        EXPECT_EQ(copy.WMAProfile(), c.type == ft_WMA ? 5 : 0);
    }
}

TEST_F(MergeAndCopyTest, WithoutTheFileServiceCopyFailsAndHandsOutNothing) {
    Uninstall(ProgID_FileServices);
    // A thread of its own, and an object of that thread: the service is
    // created once per thread.
    std::thread([&] {
        auto original =
            Prepared(NewFormat(), u"FormatType=MP3 SampleRate=8000 Channels=1 BitRate=8");
        _CAudioFormat* copy = original.get();
        EXPECT_EQ(original->Copy(&copy), CTL_E_CANTCREATEOBJECT);
        EXPECT_EQ(copy, nullptr);
    }).join();
}

} // namespace
} // namespace orv::testing
