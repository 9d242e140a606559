#include "serialisation_remarks.h"

#include "error_text.h"
#include "host_runtime.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace orv::cli {

namespace {

constexpr std::array<std::string_view, 7> Keys = {
    "FormatType", "SampleRate", "Channels", "BitRate", "WAVFormatTag", "WMAProfile", "WMAPrxFile"};

// A numeric key and where the report holds what the component read for it.
struct NumericKey {
    std::string_view key;
    LONG FormatReport::*read;
};

struct TypeWord {
    std::string_view word;
    std::vector<NumericKey> numbers; // the numeric keys the type reads
};

const NumericKey SampleRate{"SampleRate", &FormatReport::sampleRate};
const NumericKey Channels{"Channels", &FormatReport::channels};
const NumericKey BitRate{"BitRate", &FormatReport::bitRate};

const TypeWord TypeWords[] = {
    {"WAV", {SampleRate, Channels, {"WAVFormatTag", &FormatReport::wavFormatTag}}},
    {"WMA", {{"WMAProfile", &FormatReport::wmaProfile}}},
    {"MP2", {SampleRate, Channels, BitRate}},
    {"MP3", {SampleRate, Channels, BitRate}},
    {"OGG", {SampleRate, Channels, BitRate}},
};

// The value as the component finds it: the first "key=" anywhere, letter
// case aside; a quoted value runs to the next quote, any other to a space.
std::optional<std::string_view> ValueOf(std::string_view text, std::string_view key) {
    const std::string pattern = std::string(key) + "=";
    // std::search rather than std::ranges::search: clang cannot compile the
    // latter against the GCC 12 standard library.
    const auto found =
        std::search(text.begin(), text.end(), pattern.begin(), pattern.end(), [](char a, char b) {
            return orv::com::AsciiLower(a) == orv::com::AsciiLower(b);
        });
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

// The number that plain decimal digits (a minus sign first, if any) write,
// or nothing for any other form.
std::optional<long long> PlainDecimal(std::string_view value) {
    long long number = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    if (value.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return number;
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

const TypeWord* TypeOf(std::string_view text) {
    const auto word = ValueOf(text, "FormatType");
    if (!word)
        return nullptr;
    const auto type = std::ranges::find(TypeWords, *word, &TypeWord::word);
    return type == std::end(TypeWords) ? nullptr : &*type;
}

} // namespace

std::vector<std::string> SerialisationRemarks(std::string_view text, const FormatReport& read) {
    std::vector<std::string> remarks;
    for (const std::string_view pair : Pairs(text)) {
        const std::size_t equals = pair.find('=');
        const std::string_view key = pair.substr(0, equals);
        if (equals == std::string_view::npos)
            remarks.push_back("ignored " + Quoted(pair) + ": it is no KEY=VALUE pair");
        else if (std::ranges::none_of(Keys, [&](std::string_view k) {
                     return orv::com::EqualsIgnoringAsciiCase(k, key);
                 }))
            remarks.push_back("ignored " + Quoted(pair) + ": " + Quoted(key) +
                              " is not a key it recognises");
    }
    const auto word = ValueOf(text, "FormatType");
    if (!word)
        return remarks;
    const TypeWord* type = TypeOf(text);
    if (!type) {
        remarks.push_back("read FormatType " + Quoted(*word) +
                          " as no format type: the type words are WAV, MP3, OGG, WMA and MP2, "
                          "in capitals");
        return remarks;
    }
    for (const NumericKey& number : type->numbers) {
        const std::string key(number.key);
        const auto value = ValueOf(text, number.key);
        const LONG taken = read.*number.read;
        if (!value) {
            remarks.push_back("read " + key + " as 0: the text has no " + key);
        } else if (PlainDecimal(*value) != taken) {
            const bool digits = std::ranges::any_of(
                *value, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
            remarks.push_back("read " + key + " " + Quoted(*value) + " as " +
                              std::to_string(taken) + ": it is " +
                              (digits ? "not plain decimal digits" : "not a number"));
        }
    }
    return remarks;
}

std::optional<std::string> WriteSerialisation(_CAudioFormat& format, const std::string& text) {
    const auto write = [](_CAudioFormat& target, const std::string& serialisation) {
        return target.put_Serialisation(orv::com::Bstr(orv::com::PathToUtf16(serialisation)).get());
    };
    try {
        orv::com::ThrowIfFailed(write(format, text));
        return std::nullopt;
    } catch (const orv::com::ComError& error) {
        // The component names no key: each of the type's numbers alone tells.
        if (const TypeWord* type = TypeOf(text))
            for (const NumericKey& number : type->numbers) {
                const auto value = ValueOf(text, number.key);
                if (value &&
                    FAILED(write(*CreateAudioFormat(), "FormatType=" + std::string(type->word) +
                                                           " " + std::string(number.key) + "=\"" +
                                                           std::string(*value) + "\"")))
                    return "cannot read " + std::string(number.key) + " " + Quoted(*value) + ": " +
                           ErrorText(error);
            }
        return "cannot read the text: " + ErrorText(error);
    }
}

} // namespace orv::cli
