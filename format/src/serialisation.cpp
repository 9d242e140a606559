// The Serialisation text: one line of key=value pairs with the format type and
// the values that matter for it. A write stores the values directly, not
// through the property writers, and marks the object edited at most once.
#include "format/audio_format.h"
#include "get_key_value.h"
#include "number_rule.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "outside/create.h"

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

// text with key=value added through the text service.
std::u16string WithPair(ITextServices& texts, std::u16string_view text, std::u16string_view key,
                        std::u16string_view value) {
    com::Bstr textArgument(text), keyArgument(key), valueArgument(value), joiner(Joiner),
        separator(Separator);
    LONG option = 0;
    com::Bstr result;
    com::ThrowIfFailed(texts.SetKeyValue(textArgument.ref(), keyArgument.ref(), valueArgument.ref(),
                                         joiner.ref(), &option, separator.ref(), result.put()));
    return result.str();
}

} // namespace

std::u16string AudioFormat::Serialisation() const {
    const TypeText* entry = TypeTextOf(FormatType());
    if (!entry)
        return {};
    const LONG numbers[NumberKeyCount] = {sampleRate_, channels_, bitRate_, wavFormatTag_,
                                          wmaProfile_};
    ITextServices& texts = outside::TextServices();
    std::u16string text = WithPair(texts, {}, FormatTypeKey, entry->word);
    for (std::size_t i = 0; i < entry->keyCount; ++i) {
        const NumberKey key = entry->keys[i];
        text = WithPair(texts, text, NumberKeyNames[key], com::DecimalText(numbers[key]));
    }
    if (entry->type == ft_WMA && !wmaPrxFile_.empty())
        text = WithPair(texts, text, WMAPrxFileKey, wmaPrxFile_);
    return text;
}

void AudioFormat::SetSerialisation(std::u16string_view text) {
    ITextServices& texts = outside::TextServices();
    const auto valueOf = [&](std::u16string_view key, bool decode) {
        return GetKeyValue(texts, text, key, Joiner, decode, Separator);
    };
    bool changed = false;
    const TypeText* entry = TypeTextOf(valueOf(FormatTypeKey, false));
    if (!entry) {
        formatType_ = FT_NONE;
    } else {
        if (formatType_ != entry->type) {
            formatType_ = entry->type;
            changed = true;
        }
        if (entry->type == ft_WMA)
            wmaPrxFile_ = valueOf(WMAPrxFileKey, true);
        LONG* const numbers[NumberKeyCount] = {&sampleRate_, &channels_, &bitRate_, &wavFormatTag_,
                                               &wmaProfile_};
        for (std::size_t i = 0; i < entry->keyCount; ++i) {
            const NumberKey key = entry->keys[i];
            const LONG value = WholeNumberOf(valueOf(NumberKeyNames[key], false));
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
