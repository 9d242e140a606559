// The registry file's text: a version line, one line per value (key, name and
// data separated by tabs, UTF-8), and an end line carrying a 64-bit FNV-1a
// checksum of everything before it. A file without its end line, with a wrong
// checksum or with anything after the end line is corrupt.
//
// Every UTF-16 code unit but NUL round-trips exactly: '%', control characters
// and surrogates that do not form a pair are written as %XXXX (four hex digits
// of the code unit); everything else is plain UTF-8. NUL is never stored: a
// reader that takes a value as a C string would see it cut there, so a file
// that encodes one is corrupt.
#include "registry_text.h"

#include "orvcom/text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace orv::com::registry {

namespace {

constexpr std::string_view Header = "orvane-registry 1\n";
constexpr std::string_view EndTag = "end ";
constexpr char Escape = '%';

std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::string EndLine(std::string_view body) {
    char line[32];
    std::snprintf(line, sizeof line, "%016llx\n", static_cast<unsigned long long>(Checksum(body)));
    return std::string(EndTag) + line;
}

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool NeedsEscape(std::u16string_view text, std::size_t i) {
    const char16_t c = text[i];
    if (c < 0x20 || c == 0x7F || c == Escape)
        return true;
    if (IsHigh(c))
        return !(i + 1 < text.size() && IsLow(text[i + 1]));
    if (IsLow(c))
        return !(i > 0 && IsHigh(text[i - 1]));
    return false;
}

void AppendField(std::string& out, std::u16string_view text) {
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!NeedsEscape(text, i))
            continue;
        out += Utf16ToUtf8(text.substr(plainStart, i - plainStart));
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "%%%04X", static_cast<unsigned>(text[i]));
        out += escaped;
        plainStart = i + 1;
    }
    out += Utf16ToUtf8(text.substr(plainStart));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Plain runs must be the UTF-8 that AppendField writes: well formed, and
// free of the characters it would have escaped.
std::optional<std::u16string> DecodePlain(std::string_view utf8) {
    std::u16string text = Utf8ToUtf16(utf8);
    if (Utf16ToUtf8(text) != utf8)
        return std::nullopt;
    for (char16_t c : text)
        if (c < 0x20 || c == 0x7F)
            return std::nullopt;
    return text;
}

std::optional<std::u16string> DecodeField(std::string_view field) {
    std::u16string out;
    std::size_t i = 0;
    while (i < field.size()) {
        const std::size_t escape = field.find(Escape, i);
        const auto plain = DecodePlain(field.substr(i, escape - i));
        if (!plain)
            return std::nullopt;
        out += *plain;
        if (escape == std::string_view::npos)
            break;
        if (escape + 5 > field.size())
            return std::nullopt;
        char16_t unit = 0;
        for (std::size_t k = escape + 1; k < escape + 5; ++k) {
            const int digit = HexDigit(field[k]);
            if (digit < 0)
                return std::nullopt;
            unit = static_cast<char16_t>((unit << 4) | digit);
        }
        if (unit == 0)
            return std::nullopt;
        out.push_back(unit);
        i = escape + 5;
    }
    return out;
}

std::optional<Value> DecodeLine(std::string_view line) {
    const std::size_t first = line.find('\t');
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::size_t second = line.find('\t', first + 1);
    if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos)
        return std::nullopt;
    auto key = DecodeField(line.substr(0, first));
    auto name = DecodeField(line.substr(first + 1, second - first - 1));
    auto data = DecodeField(line.substr(second + 1));
    if (!key || !name || !data || key->empty())
        return std::nullopt;
    return Value{std::move(*key), std::move(*name), std::move(*data)};
}

// FNV-1a over the folded code units, the key's and then the name's, with a
// unit no name holds between them.
template <class Fold>
std::size_t FoldedHashOf(std::u16string_view key, std::u16string_view name, Fold fold) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    const auto add = [&hash](char16_t unit) {
        hash ^= unit;
        hash *= 0x100000001B3ull;
    };
    for (char16_t c : key)
        add(fold(c));
    add(u'\0');
    for (char16_t c : name)
        add(fold(c));
    return static_cast<std::size_t>(hash);
}

bool EqualFolded(std::u16string_view folded, std::u16string_view asked) {
    return folded.size() == asked.size() &&
           std::equal(folded.begin(), folded.end(), asked.begin(),
                      [](char16_t a, char16_t b) { return a == AsciiLower(b); });
}

} // namespace

std::size_t FoldedHash::operator()(const FoldedName& name) const {
    return FoldedHashOf(name.first, name.second, [](char16_t c) { return c; });
}

std::size_t FoldedHash::operator()(const NameAsked& name) const {
    return FoldedHashOf(name.key, name.name, AsciiLower<char16_t>);
}

bool FoldedEqual::operator()(const FoldedName& a, const NameAsked& b) const {
    return EqualFolded(a.first, b.key) && EqualFolded(a.second, b.name);
}

FoldedName FoldedNameOf(std::u16string_view key, std::u16string_view name) {
    return {AsciiLowered(key), AsciiLowered(name)};
}

std::string EncodeEntries(const Entries& entries) {
    std::vector<const Entries::value_type*> sorted;
    sorted.reserve(entries.size());
    for (const auto& entry : entries)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string body(Header);
    for (const auto* entry : sorted) {
        const Value& value = entry->second;
        AppendField(body, value.key);
        body += '\t';
        AppendField(body, value.name);
        body += '\t';
        AppendField(body, value.data);
        body += '\n';
    }
    return body + EndLine(body);
}

std::optional<Entries> DecodeEntries(std::string_view text) {
    if (!text.starts_with(Header) || !text.ends_with('\n'))
        return std::nullopt;
    const std::size_t endLine = text.rfind(EndTag);
    if (endLine == std::string_view::npos || (endLine != 0 && text[endLine - 1] != '\n'))
        return std::nullopt;
    const std::string_view body = text.substr(0, endLine);
    if (body.size() < Header.size() || text.substr(endLine) != EndLine(body))
        return std::nullopt;

    Entries entries;
    std::size_t start = Header.size();
    while (start < body.size()) {
        const std::size_t end = body.find('\n', start);
        auto value = DecodeLine(body.substr(start, end - start));
        if (!value)
            return std::nullopt;
        auto folded = FoldedNameOf(value->key, value->name);
        if (!entries.emplace(std::move(folded), std::move(*value)).second)
            return std::nullopt;
        start = end + 1;
    }
    return entries;
}

} // namespace orv::com::registry
