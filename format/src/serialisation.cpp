// The Serialisation text: one line of key=value pairs with the format type and
// the values that matter for it. A write stores the values directly, not
// through the property writers, and marks the object edited at most once.
#include "format/audio_format.h"
#include "get_key_value.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "outside/create.h"
#include "text_argument.h"

#include <array>
#include <string>

namespace orv::format {

namespace {

constexpr std::u16string_view Joiner = u"=";
constexpr std::u16string_view Separator = u" ";
constexpr std::u16string_view FormatTypeKey = u"FormatType";
constexpr std::u16string_view WMAPrxFileKey = u"WMAPrxFile";

// The whole-number fields of the text; the object lists its fields in this order.
enum NumberKey { SampleRate, Channels, BitRate, WAVFormatTag, WMAProfile, NumberKeyCount };
constexpr std::u16string_view NumberKeyNames[NumberKeyCount] = {
    u"SampleRate", u"Channels", u"BitRate", u"WAVFormatTag", u"WMAProfile"};

struct TypeText {
    std::u16string_view word;
    LONG type;
    // The number keys of the type, in writing and reading order; the
    // WMA profile file path comes on top for WMA.
    std::array<NumberKey, 3> keys;
    std::size_t keyCount;
};

constexpr TypeText TypeTexts[] = {
    {u"WAV", ft_WAV, {SampleRate, Channels, WAVFormatTag}, 3},
    {u"WMA", ft_WMA, {WMAProfile}, 1},
    {u"MP2", ft_MP2, {SampleRate, Channels, BitRate}, 3},
    {u"MP3", ft_MP3, {SampleRate, Channels, BitRate}, 3},
    {u"OGG", ft_OGG, {SampleRate, Channels, BitRate}, 3},
};

const TypeText* TypeTextOf(LONG type) {
    for (const auto& entry : TypeTexts)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

const TypeText* TypeTextOf(std::u16string_view word) {
    for (const auto& entry : TypeTexts)
        if (entry.word == word)
            return &entry;
    return nullptr;
}

// The texts handed to the text service, one set per thread: the constants,
// and for each value of a pair the string handed last, which the next read
// hands again while the value is the same.
struct PairTexts {
    TextArgument joiner{Joiner};
    TextArgument separator{Separator};
    TextArgument quote{u"\""};
    TextArgument formatType{FormatTypeKey};
    TextArgument wmaPrxFile{WMAPrxFileKey};
    TextArgument numbers[NumberKeyCount] = {
        TextArgument(NumberKeyNames[SampleRate]), TextArgument(NumberKeyNames[Channels]),
        TextArgument(NumberKeyNames[BitRate]), TextArgument(NumberKeyNames[WAVFormatTag]),
        TextArgument(NumberKeyNames[WMAProfile])};
    ArgumentString typeWord;
    ArgumentString numberValues[NumberKeyCount];
    ArgumentString wmaPrxFileValue;
};

PairTexts& Constants() {
    thread_local PairTexts constants;
    return constants;
}

// The text built pair by pair through the text service, each result handed
// back as the text of the next pair; the first pair's is the null string, the
// empty text.
class PairsText {
public:
    PairsText(ITextServices& texts, PairTexts& constants) : texts_(texts), constants_(constants) {}

    template <class Value> void Add(TextArgument& key, ArgumentString& valueString, Value value) {
        LONG option = 0;
        com::Bstr result;
        com::ThrowIfFailed(texts_.SetKeyValue(text_.ref(), key.ref(), valueString.For(value),
                                              constants_.joiner.ref(), &option,
                                              constants_.separator.ref(), result.put()));
        text_ = std::move(result);
    }
    com::Bstr take() { return std::move(text_); }

private:
    ITextServices& texts_;
    PairTexts& constants_;
    com::Bstr text_;
};

} // namespace

com::Bstr AudioFormat::Serialisation() const {
    const TypeText* entry = TypeTextOf(FormatType());
    if (!entry)
        return com::Bstr(u"");
    const LONG numbers[NumberKeyCount] = {sampleRate_, channels_, bitRate_, wavFormatTag_,
                                          wmaProfile_};
    PairTexts& constants = Constants();
    PairsText text(outside::TextServices(), constants);
    text.Add(constants.formatType, constants.typeWord, entry->word);
    for (std::size_t i = 0; i < entry->keyCount; ++i) {
        const NumberKey key = entry->keys[i];
        text.Add(constants.numbers[key], constants.numberValues[key], numbers[key]);
    }
    if (entry->type == ft_WMA && !wmaPrxFile_.empty())
        text.Add(constants.wmaPrxFile, constants.wmaPrxFileValue, wmaPrxFile_);
    return text.take();
}

void AudioFormat::SetSerialisation(std::u16string_view text) {
    ITextServices& texts = outside::TextServices();
    PairTexts& constants = Constants();
    KeyValues values(texts, text, constants.joiner, constants.separator, constants.quote);
    const auto valueOf = [&](std::u16string_view key, bool decode) {
        return values.GetKeyValue(key, decode);
    };
    bool changed = false;
    const TypeText* entry = TypeTextOf(valueOf(FormatTypeKey, false).view());
    if (!entry) {
        formatType_ = FT_NONE;
    } else {
        if (formatType_ != entry->type) {
            formatType_ = entry->type;
            changed = true;
        }
        if (entry->type == ft_WMA)
            wmaPrxFile_ = valueOf(WMAPrxFileKey, true).str();
        LONG* const numbers[NumberKeyCount] = {&sampleRate_, &channels_, &bitRate_, &wavFormatTag_,
                                               &wmaProfile_};
        for (std::size_t i = 0; i < entry->keyCount; ++i) {
            const NumberKey key = entry->keys[i];
            const LONG value = WholeNumberOf(valueOf(NumberKeyNames[key], false).view());
            if (*numbers[key] != value) {
                *numbers[key] = value;
                changed = true;
            }
        }
    }
    UpdateDerivedValues();
    if (changed)
        SetEdited(VARIANT_TRUE);
}

} // namespace orv::format
