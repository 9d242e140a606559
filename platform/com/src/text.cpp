#include "orvcom/text.h"

namespace orv::com {

namespace {
constexpr char32_t Replacement = 0xFFFD;
// A byte of a path that is no part of well-formed UTF-8 travels as an
// unpaired low surrogate, which no well-formed UTF-8 can produce.
constexpr char32_t EscapedByte = 0xDC00;
constexpr char32_t FirstEscapedByte = 0xDC80;
constexpr char32_t LastEscapedByte = 0xDCFF;

enum class IllFormed { Replace, Escape };

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::u16string DecodeUtf8(std::string_view utf8, IllFormed illFormed) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, c = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07, minimum = 0x10000;
        } else {
            AppendUtf16(out, illFormed == IllFormed::Escape ? EscapedByte + lead : Replacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= utf8.size() || (static_cast<unsigned char>(utf8[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        }
        if (!ok || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            if (illFormed == IllFormed::Escape) {
                // Byte by byte: what follows the lead may start a well-formed character.
                AppendUtf16(out, EscapedByte + lead);
                ++i;
                continue;
            }
            AppendUtf16(out, Replacement);
            i = ok ? j : std::max(j, i + 1);
            continue;
        }
        AppendUtf16(out, c);
        i = j;
    }
    return out;
}

std::string EncodeUtf8(std::u16string_view utf16, IllFormed illFormed) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // Nearly all text is ASCII, which no rule below changes.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (illFormed == IllFormed::Escape && c >= FirstEscapedByte &&
                   c <= LastEscapedByte) {
            out.push_back(static_cast<char>(c - EscapedByte));
            continue;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = Replacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    return DecodeUtf8(utf8, IllFormed::Replace);
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    return EncodeUtf8(utf16, IllFormed::Replace);
}

std::u16string PathToUtf16(std::string_view systemPath) {
    return DecodeUtf8(systemPath, IllFormed::Escape);
}

std::string Utf16ToPath(std::u16string_view path) {
    return EncodeUtf8(path, IllFormed::Escape);
}

namespace {
constexpr bool WidePaths = sizeof(std::filesystem::path::value_type) == sizeof(char16_t);
} // namespace

std::u16string PathText(const std::filesystem::path& path) {
    if constexpr (WidePaths)
        return path.u16string();
    else
        return PathToUtf16(path.string());
}

std::filesystem::path PathOfText(std::u16string_view text) {
    if constexpr (WidePaths)
        return std::filesystem::path(text);
    else
        return std::filesystem::path(Utf16ToPath(text));
}

} // namespace orv::com
