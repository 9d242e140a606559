#include "chooser/profile_names.h"

namespace orv::chooser {

namespace {

// Case mapping of Basic Latin and Latin-1: profile names are plain titles.
bool IsUpper(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}
bool IsLower(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}
char16_t ToLower(char16_t c) {
    return IsUpper(c) ? static_cast<char16_t>(c + 0x20) : c;
}
char16_t ToUpper(char16_t c) {
    return IsLower(c) ? static_cast<char16_t>(c - 0x20) : c;
}

bool StartsWord(char16_t previous) {
    switch (previous) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\0':
        return true;
    default:
        return false;
    }
}

std::u16string Lower(std::u16string_view text) {
    std::u16string result(text);
    for (auto& c : result)
        c = ToLower(c);
    return result;
}

// Every occurrence, left to right; what a removal joins is not looked at again.
std::u16string RemoveAll(std::u16string_view text, std::u16string_view part) {
    std::u16string result;
    for (std::size_t at = 0;;) {
        const auto found = text.find(part, at);
        result += text.substr(at, found == std::u16string_view::npos ? found : found - at);
        if (found == std::u16string_view::npos)
            return result;
        at = found + part.size();
    }
}

} // namespace

bool IsVideoProfile(std::u16string_view name) {
    return Lower(name).find(u"video") != std::u16string::npos;
}

std::u16string ProfileEntryText(std::u16string_view name) {
    std::u16string text = Lower(RemoveAll(name, u"Audio for "));
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i == 0 || StartsWord(text[i - 1]))
            text[i] = ToUpper(text[i]);
    return text;
}

} // namespace orv::chooser
