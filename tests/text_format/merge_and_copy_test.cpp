// Merge and Copy object to object: what travels, what stays, and how many
// Edited events each object raises.
#include "format_fixture.h"
#include "format_object.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "orvcom/variant_owner.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace orv::testing {
namespace {

class MergeAndCopyTest : public FormatFixture {
protected:
    com::ComPtr<_CAudioFormat> NewObject() const { return FormatObject::Create(); }
    static format::AudioFormat& Of(const com::ComPtr<_CAudioFormat>& object) {
        return FormatObject::Of(object.get()).format;
    }
    static std::vector<VARIANT_BOOL>& EventsOf(const com::ComPtr<_CAudioFormat>& object) {
        return FormatObject::Of(object.get()).events;
    }
    // Sets a text and forgets the events and the mark it caused.
    static com::ComPtr<_CAudioFormat> Prepared(com::ComPtr<_CAudioFormat> object,
                                               std::u16string_view text) {
        Of(object).SetSerialisation(text);
        Of(object).SetEdited(VARIANT_FALSE);
        EventsOf(object).clear();
        return object;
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
        Prepared(NewObject(), u"FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=1");
    ASSERT_EQ(target->Merge(nullptr), S_OK);
    EXPECT_EQ(Of(target).FormatType(), 0);
    EXPECT_EQ(Of(target).SampleRate(), 22050);
    EXPECT_EQ(Of(target).Edited(), VARIANT_TRUE);
    EXPECT_EQ(EventsOf(target), OneEdit);
    EXPECT_EQ(Of(target).Description(), u"");
    EXPECT_EQ(Of(target).Serialisation(), u"");

    EventsOf(target).clear();
    ASSERT_EQ(target->Merge(nullptr), S_OK);
    EXPECT_EQ(EventsOf(target), NoEvent);
}

TEST_F(MergeAndCopyTest, MergeTakesTheSourcesTypeAndItsValues) {
    // The WAV bit rate does not travel: the target derives its own.
    const LONG wavBitRate = Of(NewObject()).BitRate();
    const struct {
        std::u16string target, source;
        std::u16string merged; // the target's text afterwards
        LONG bitRate;
        std::size_t events;
    } cases[] = {
        {u"FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128", u"",
         u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1", wavBitRate, 1},
        {u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=17",
         u"FormatType=MP3 SampleRate=44100 Channels=2 BitRate=64",
         u"FormatType=MP3 SampleRate=44100 Channels=2 BitRate=64", 64, 1},
        {u"FormatType=OGG SampleRate=8000 Channels=1 BitRate=32",
         u"FormatType=OGG SampleRate=8000 Channels=1 BitRate=32",
         u"FormatType=OGG SampleRate=8000 Channels=1 BitRate=32", 32, 0},
        {u"FormatType=MP2 SampleRate=44100 Channels=2 BitRate=999",
         u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1",
         u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1", wavBitRate, 1},
    };
    for (const auto& c : cases) {
        auto target = Prepared(NewObject(), c.target);
        auto source = NewObject();
        if (!c.source.empty())
            Prepared(source, c.source);
        ASSERT_EQ(target->Merge(source.get()), S_OK);
        EXPECT_EQ(Of(target).Serialisation(), c.merged) << Utf8(c.target);
        EXPECT_EQ(Of(target).BitRate(), c.bitRate) << Utf8(c.target);
        EXPECT_EQ(EventsOf(target).size(), c.events) << Utf8(c.target);
        EXPECT_EQ(EventsOf(source), NoEvent);
    }
}

TEST_F(MergeAndCopyTest, ASourceWithoutOneOfTheFiveTypesGivesNoneWithoutAnEvent) {
    for (const LONG type : {LONG{FT_NONE}, LONG{0}, LONG{FT_ALL}, LONG{ft_MP3 | ft_WAV}}) {
        auto target = Prepared(NewObject(), u"FormatType=MP3 SampleRate=1 Channels=1 BitRate=1");
        auto source = NewObject();
        Of(source).SetFormatType(type);
        ASSERT_EQ(target->Merge(source.get()), S_OK);
        EXPECT_EQ(Of(target).FormatType(), FT_NONE) << type;
        EXPECT_EQ(Of(target).SampleRate(), 1) << type;
        EXPECT_EQ(EventsOf(target), NoEvent) << type;
        EXPECT_EQ(Of(target).Edited(), VARIANT_FALSE) << type;
    }
}

TEST_F(MergeAndCopyTest, OnlyTheTextTravels) {
    auto target =
        Prepared(NewObject(), u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=17");
    auto source = NewObject();
    Of(source).SetFormatType(ft_MP3);
    Of(source).SetWAVFormatTag(85);
    Of(source).SetBitsPerSample(8);
    Of(source).SetInhibitEvents(VARIANT_TRUE);
    com::Variant note;
    note.get().vt = VT_BSTR;
    note.get().bstrVal = com::AllocBstr(u"the source's own note");
    Of(source).SetUserData(note.get());
    ASSERT_EQ(target->Merge(source.get()), S_OK);
    EXPECT_EQ(Of(target).FormatType(), ft_MP3);
    EXPECT_EQ(Of(target).WAVFormatTag(), 17);
    EXPECT_EQ(Of(target).BitsPerSample(), 16);
    EXPECT_EQ(Of(target).InhibitEvents(), VARIANT_FALSE);
    EXPECT_EQ(Of(target).UserData(), u"");
}

TEST_F(MergeAndCopyTest, TheProfileFileTravelsWithWmaButAloneIsNoEdit) {
    auto target = Prepared(NewObject(), u"FormatType=WMA WMAProfile=3 WMAPrxFile=/old.prx");
    auto source = Prepared(NewObject(), u"FormatType=WMA WMAProfile=3 WMAPrxFile=\"/new one.prx\"");
    ASSERT_EQ(target->Merge(source.get()), S_OK);
    EXPECT_EQ(Of(target).WMAPrxFile(), u"/new one.prx");
    EXPECT_EQ(EventsOf(target), NoEvent);

    auto withoutFile = Prepared(NewObject(), u"FormatType=WMA WMAProfile=4");
    ASSERT_EQ(target->Merge(withoutFile.get()), S_OK);
    EXPECT_EQ(Of(target).WMAPrxFile(), u"");
    EXPECT_EQ(Of(target).WMAProfile(), 4);
    EXPECT_EQ(EventsOf(target), OneEdit);
}

TEST_F(MergeAndCopyTest, MergingAnObjectIntoItselfChangesNothing) {
    for (const auto* text : {u"FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=17",
                             u"FormatType=MP3 SampleRate=48000 Channels=2 BitRate=320",
                             u"FormatType=WMA WMAProfile=2 WMAPrxFile=\"/a b.prx\""}) {
        auto object = Prepared(NewObject(), text);
        ASSERT_EQ(object->Merge(object.get()), S_OK);
        EXPECT_EQ(Of(object).Serialisation(), text);
        EXPECT_EQ(EventsOf(object), NoEvent) << Utf8(text);
    }
}

TEST_F(MergeAndCopyTest, ASourceThatCannotBeReadFailsTheMergeAndChangesNothing) {
    auto target = Prepared(NewObject(), u"FormatType=OGG SampleRate=8000 Channels=1 BitRate=32");
    auto source = Prepared(NewObject(), u"FormatType=MP3 SampleRate=1 Channels=1 BitRate=1");
    FormatObject::Of(source.get()).serialisationFailure = E_ACCESSDENIED;
    EXPECT_EQ(target->Merge(source.get()), E_ACCESSDENIED);
    EXPECT_EQ(Of(target).Serialisation(), u"FormatType=OGG SampleRate=8000 Channels=1 BitRate=32");
    EXPECT_EQ(EventsOf(target), NoEvent);
}

TEST_F(MergeAndCopyTest, ACopyIsEditedOnlyWhenItDiffersFromANewObject) {
    const struct {
        std::u16string text;
        VARIANT_BOOL edited;
        std::size_t events;
    } cases[] = {
        {u"", VARIANT_FALSE, 0},
        {u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1", VARIANT_FALSE, 0},
        {u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=17", VARIANT_TRUE, 1},
        {u"FormatType=MP3 SampleRate=44100 Channels=2 BitRate=128", VARIANT_TRUE, 1},
        {u"FormatType=WMA WMAProfile=0", VARIANT_TRUE, 1},
    };
    for (const auto& c : cases) {
        auto original = NewObject();
        if (!c.text.empty())
            Prepared(original, c.text);
        const auto before = Of(original).Serialisation();
        com::ComPtr<_CAudioFormat> copy;
        ASSERT_EQ(original->Copy(copy.put()), S_OK);
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), original.get());
        EXPECT_EQ(Of(copy).Serialisation(), before) << Utf8(c.text);
        EXPECT_EQ(Of(copy).Edited(), c.edited) << Utf8(c.text);
        EXPECT_EQ(EventsOf(copy).size(), c.events) << Utf8(c.text);
        EXPECT_EQ(Of(copy).UserData(), u"");
        EXPECT_EQ(Of(original).Serialisation(), before);
        EXPECT_EQ(EventsOf(original), NoEvent);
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
        auto original = NewObject();
        Of(original).SetFormatType(c.type);
        Of(original).SetWMAProfile(5);
        Of(original).SetWMAPrxFile(c.path);
        ASSERT_EQ(Of(original).WMAPrxFile(), c.path);
        if (c.remove)
            std::filesystem::remove(com::Utf16ToUtf8(c.path));
        com::ComPtr<_CAudioFormat> copy;
        ASSERT_EQ(original->Copy(copy.put()), S_OK);
        EXPECT_EQ(Of(copy).WMAPrxFile(), c.copied) << Utf8(c.path);
        EXPECT_EQ(Of(copy).WMAProfile(), c.type == ft_WMA ? 5 : 0);
    }
}

TEST_F(MergeAndCopyTest, WithoutTheFileServiceCopyFailsAndHandsOutNothing) {
    auto original = Prepared(NewObject(), u"FormatType=MP3 SampleRate=8000 Channels=1 BitRate=8");
    fileServices.reset();
    // A thread of its own: the service is created once per thread.
    std::thread([&] {
        _CAudioFormat* copy = original.get();
        EXPECT_EQ(original->Copy(&copy), CTL_E_CANTCREATEOBJECT);
        EXPECT_EQ(copy, nullptr);
    }).join();
}

} // namespace
} // namespace orv::testing
