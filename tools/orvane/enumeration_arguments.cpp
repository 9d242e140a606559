#include "enumeration_arguments.h"

#include "exit_status.h"
#include "orvcom/text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orv::cli {

namespace {

struct Name {
    std::string_view text;
    LONG value;
};

constexpr Name FormatTypeNames[] = {
    {"none", FT_NONE},  {"wav", ft_WAV},    {"mp3", ft_MP3},    {"ogg", ft_OGG},
    {"wma", ft_WMA},    {"mp2", ft_MP2},    {"all", FT_ALL},    {"FT_NONE", FT_NONE},
    {"ft_WAV", ft_WAV}, {"ft_MP3", ft_MP3}, {"ft_OGG", ft_OGG}, {"ft_WMA", ft_WMA},
    {"ft_MP2", ft_MP2}, {"FT_ALL", FT_ALL},
};

constexpr Name ChooserFlagNames[] = {
    {"none", 0},
    {"samplerate", FF_SAMPLERATESELECTION},
    {"channels", FF_CHANNELSELECTION},
    {"wavformat", FF_WAVFORMATSELECTION},
    {"profile", FF_PROFILESELECTION},
    {"bitrate", FF_BITRATESELECTION},
    {"all", FF_ALL},
    {"FF_SAMPLERATESELECTION", FF_SAMPLERATESELECTION},
    {"FF_CHANNELSELECTION", FF_CHANNELSELECTION},
    {"FF_WAVFORMATSELECTION", FF_WAVFORMATSELECTION},
    {"FF_PROFILESELECTION", FF_PROFILESELECTION},
    {"FF_BITRATESELECTION", FF_BITRATESELECTION},
    {"FF_ALL", FF_ALL},
};

constexpr Name ChannelNames[] = {{"mono", MONO}, {"stereo", STEREO}};

std::optional<LONG> NumberOf(std::string_view text) {
    const bool negative = text.starts_with('-');
    std::string_view digits = negative ? text.substr(1) : text;
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
        base = 16;
    }
    long long magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        digits.front() == '-' || digits.front() == '+')
        return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<LONG>(value);
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

LONG ParseValue(std::string_view text, std::span<const Name> names, std::string_view what) {
    if (const auto number = NumberOf(text))
        return *number;
    const auto found = std::ranges::find_if(names, [&](const Name& name) {
        return orv::com::EqualsIgnoringAsciiCase(name.text, text);
    });
    if (found == names.end())
        throw UsageError(Quoted(text) + " is not " + std::string(what));
    return found->value;
}

// The members of a set enumeration and its "all" value.
struct SetEnumeration {
    std::span<const Name> names;
    LONG members; // every member bit
    LONG all;
    std::string_view what;
};

constexpr LONG FormatTypeBits = FT_NONE | ft_WAV | ft_MP3 | ft_OGG | ft_WMA | ft_MP2;
constexpr LONG ChooserFlagBits = FF_SAMPLERATESELECTION | FF_CHANNELSELECTION |
                                 FF_WAVFORMATSELECTION | FF_PROFILESELECTION | FF_BITRATESELECTION;

// Member bits, and beyond them either nothing or what "all" sets there: "all"
// without some members (as -5 is every type but MP3) stays a choice of members.
bool IsMemberSet(LONG set, const SetEnumeration& enumeration) {
    const LONG beyond = set & ~enumeration.members;
    return beyond == 0 || beyond == (enumeration.all & ~enumeration.members);
}

LONG ParseSet(std::string_view text, const SetEnumeration& enumeration) {
    LONG set = 0;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        set |= ParseValue(text.substr(start, comma - start), enumeration.names, enumeration.what);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (!IsMemberSet(set, enumeration))
        throw UsageError(Quoted(text) + " holds bits that are not " +
                         std::string(enumeration.what));
    return set;
}

} // namespace

LONG ParseWholeNumber(std::string_view text, std::string_view what) {
    return ParseValue(text, {}, what);
}

LONG ParseFormatTypes(std::string_view text) {
    return ParseSet(text, {FormatTypeNames, FormatTypeBits, FT_ALL,
                           "a format type (none, wav, mp3, ogg, wma, mp2, all)"});
}

LONG ParseChooserFlags(std::string_view text) {
    return ParseSet(text, {ChooserFlagNames, ChooserFlagBits, FF_ALL,
                           "a chooser flag (samplerate, channels, wavformat, profile, bitrate, "
                           "all, none)"});
}

LONG ParseFormatType(std::string_view text) {
    return ParseValue(text, FormatTypeNames, "a format type (mp2, mp3, ogg)");
}

LONG ParseChannels(std::string_view text) {
    return ParseValue(text, ChannelNames, "a channel count (1, 2, mono, stereo)");
}

} // namespace orv::cli
