// A minimal host: creates Orvane.CAudioFormat by its ProgID, optionally reads
// a file into it, and prints the format. Texts cross in the user's locale
// (setlocale) and UTF-16.
#include "orvane/orvane.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_ptr.h"

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cuchar>
#include <optional>
#include <string>

using orv::com::Bstr;
using orv::com::ComPtr;

// The text in UTF-16, or nothing when the locale cannot read it.
std::optional<std::u16string> Utf16Of(const char* text) {
    std::u16string units;
    std::mbstate_t state{};
    const char* const end = text + std::strlen(text);
    for (const char* at = text; at < end;) {
        char16_t unit = 0;
        const std::size_t used =
            std::mbrtoc16(&unit, at, static_cast<std::size_t>(end - at), &state);
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2))
            return std::nullopt;
        if (used != static_cast<std::size_t>(-3)) // the second unit of a pair, from the same bytes
            at += used;
        units += unit;
    }
    return units;
}

std::string LocaleText(std::u16string_view text) {
    std::string bytes;
    std::mbstate_t state{};
    char character[MB_LEN_MAX];
    for (const char16_t unit : text) {
        const std::size_t used = std::c16rtomb(character, unit, &state);
        if (used != static_cast<std::size_t>(-1))
            bytes.append(character, used);
    }
    return bytes;
}

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    CLSID clsid{};
    ComPtr<_CAudioFormat> format;
    if (FAILED(CLSIDFromProgID(ProgID_CAudioFormat, &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID__CAudioFormat,
                                format.put_void()))) {
        std::fprintf(stderr, "Orvane.CAudioFormat is not registered\n");
        return 1;
    }
    if (argc > 1) {
        const auto path = Utf16Of(argv[1]);
        VARIANT_BOOL read = VARIANT_FALSE;
        if (!path || FAILED(format->ReadFromAudioFile(Bstr(*path).get(), &read)) || !read) {
            std::fprintf(stderr, "%s: cannot read the format\n", argv[1]);
            return 1;
        }
    }
    Bstr description;
    Bstr text;
    LONG bytesPerSecond = 0;
    if (FAILED(format->get_description(description.put())) ||
        FAILED(format->get_Serialisation(text.put())) ||
        FAILED(format->get_BytesPerSecond(&bytesPerSecond))) {
        std::fprintf(stderr, "cannot describe the format\n");
        return 1;
    }
    std::printf("%s\n%s\n%d bytes per second\n", LocaleText(description.view()).c_str(),
                LocaleText(text.view()).c_str(), static_cast<int>(bytesPerSecond));
    return 0;
}
