#include "error_text.h"

#include "orvcom/text.h"

#include <cstdio>
#include <iostream>

namespace orv::cli {

std::string ErrorText(const orv::com::ComError& error) {
    char status[24];
    std::snprintf(status, sizeof status, "0x%08X", static_cast<unsigned>(error.status()));
    if (error.description().empty())
        return std::string("error ") + status;
    // A file name in the reason shows as the user gave it, whatever its bytes.
    return orv::com::Utf16ToPath(error.description()) + " (" + status + ")";
}

void AppendPrintable(std::string& shown, std::string_view text) {
    // Runs of bytes that need no escape, nearly all text, are copied at once.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != 0x7F && byte != 0xC2)
            continue;
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // The C1 controls, written in UTF-8.
        const bool c1 = byte == 0xC2 && next >= 0x80 && next <= 0x9F;
        if (byte == 0xC2 && !c1)
            continue;
        shown.append(text, plain, i - plain);
        char escape[8] = {};
        if (byte == '\n')
            shown += "\\n";
        else if (byte == '\r')
            shown += "\\r";
        else if (byte == '\t')
            shown += "\\t";
        else if (c1) {
            std::snprintf(escape, sizeof escape, "\\u%04x", next);
            shown += escape;
            ++i;
        } else {
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown += escape;
        }
        plain = i + 1;
    }
    shown.append(text, plain);
}

std::string Printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    AppendPrintable(shown, text);
    return shown;
}

void Complain(std::string_view context, std::string_view message) {
    std::cerr << context << ": " << Printable(message) << '\n';
}

} // namespace orv::cli
