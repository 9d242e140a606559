#include "profile_names.h"

namespace orv::cli {

namespace {

// Case mapping of Basic Latin and Latin-1, the letters of profile titles.
char16_t Lower(char16_t c) {
    const bool upper = (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    return upper ? static_cast<char16_t>(c + 0x20) : c;
}

char16_t Upper(char16_t c) {
    const bool lower = (c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
    return lower ? static_cast<char16_t>(c - 0x20) : c;
}

bool BreaksWords(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\0';
}

} // namespace

bool IsListedProfile(std::u16string_view name) {
    std::u16string lower(name);
    for (char16_t& c : lower)
        c = Lower(c);
    return lower.find(u"video") == std::u16string::npos;
}

std::u16string ListedProfileName(std::u16string_view name) {
    constexpr std::u16string_view removed = u"Audio for ";
    std::u16string text;
    for (std::size_t at = 0; at <= name.size();) {
        const std::size_t found = name.find(removed, at);
        text += name.substr(at, found - at);
        if (found == std::u16string_view::npos)
            break;
        at = found + removed.size();
    }
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = i == 0 || BreaksWords(text[i - 1]) ? Upper(text[i]) : Lower(text[i]);
    return text;
}

} // namespace orv::cli
