#include "serialisation_remarks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace orv::cli {

namespace {

constexpr std::array<std::string_view, 7> Keys = {
    "FormatType", "SampleRate", "Channels", "BitRate", "WAVFormatTag", "WMAProfile", "WMAPrxFile"};

struct TypeWord {
    std::string_view word;
    std::vector<std::string_view> numbers; // the numeric keys the type reads
};

const TypeWord TypeWords[] = {
    {"WAV", {"SampleRate", "Channels", "WAVFormatTag"}},
    {"WMA", {"WMAProfile"}},
    {"MP2", {"SampleRate", "Channels", "BitRate"}},
    {"MP3", {"SampleRate", "Channels", "BitRate"}},
    {"OGG", {"SampleRate", "Channels", "BitRate"}},
};

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

// The value as the component finds it: the first "key=" anywhere, letter
// case aside; a quoted value runs to the next quote, any other to a space.
std::optional<std::string_view> ValueOf(std::string_view text, std::string_view key) {
    const std::string pattern = std::string(key) + "=";
    // std::search rather than std::ranges::search: clang cannot compile the
    // latter against the GCC 12 standard library.
    const auto found = std::search(text.begin(), text.end(), pattern.begin(), pattern.end(),
                                   [](char a, char b) { return Lower(a) == Lower(b); });
    if (found == text.end())
        return std::nullopt;
    std::string_view value =
        text.substr(static_cast<std::size_t>(found - text.begin()) + pattern.size());
    if (value.starts_with('"')) {
        value.remove_prefix(1);
        return value.substr(0, value.find('"'));
    }
    return value.substr(0, value.find(' '));
}

// Whether the number rule finds a number at the start: blanks, then a sign
// and digits with a point, or "&H" / "&O" and their digits.
bool HasLeadingNumber(std::string_view value) {
    std::string text;
    for (const char c : value)
        if (c != ' ' && c != '\t' && c != '\n')
            text += c;
    const auto digitAt = [&](std::size_t at, bool hex) {
        return at < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[at]))
                                        : std::isdigit(static_cast<unsigned char>(text[at])));
    };
    if (text.size() > 1 && text[0] == '&' && (Lower(text[1]) == 'h' || Lower(text[1]) == 'o'))
        return digitAt(2, Lower(text[1]) == 'h');
    std::size_t at = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    if (at < text.size() && text[at] == '.')
        ++at;
    return digitAt(at, false);
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The pairs of the text, split at spaces outside quoted values.
std::vector<std::string_view> Pairs(std::string_view text) {
    std::vector<std::string_view> pairs;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        const std::size_t equals = text.find('=', start);
        const std::size_t space = text.find(' ', start);
        if (equals < space && equals + 1 < text.size() && text[equals + 1] == '"') {
            const std::size_t quote = text.find('"', equals + 2);
            end = quote == std::string_view::npos ? text.size() : quote + 1;
        }
        end = std::min(text.find(' ', end), text.size());
        if (end > start)
            pairs.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pairs;
}

} // namespace

std::vector<std::string> SerialisationRemarks(std::string_view text) {
    std::vector<std::string> remarks;
    for (const std::string_view pair : Pairs(text)) {
        const std::size_t equals = pair.find('=');
        const std::string_view key = pair.substr(0, equals);
        if (equals == std::string_view::npos)
            remarks.push_back("ignored " + Quoted(pair) + ": it is no KEY=VALUE pair");
        else if (std::ranges::none_of(
                     Keys, [&](std::string_view k) { return EqualIgnoringCase(k, key); }))
            remarks.push_back("ignored " + Quoted(pair) + ": " + Quoted(key) +
                              " is not a key it recognises");
    }
    const auto word = ValueOf(text, "FormatType");
    if (!word)
        return remarks;
    const auto type = std::ranges::find(TypeWords, *word, [](const TypeWord& t) { return t.word; });
    if (type == std::end(TypeWords)) {
        remarks.push_back("read FormatType " + Quoted(*word) +
                          " as no format type: the type words are WAV, MP3, OGG, WMA and MP2, "
                          "in capitals");
        return remarks;
    }
    for (const std::string_view key : type->numbers) {
        const auto value = ValueOf(text, key);
        if (!value)
            remarks.push_back("read " + std::string(key) + " as 0: the text has no " +
                              std::string(key));
        else if (!HasLeadingNumber(*value))
            remarks.push_back("read " + std::string(key) + " " + Quoted(*value) +
                              " as 0: it is not a number");
    }
    return remarks;
}

} // namespace orv::cli
