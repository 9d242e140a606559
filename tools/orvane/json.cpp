#include "json.h"

#include <cstdio>

namespace orv::cli {

std::string JsonString(std::u16string_view text) {
    std::string result = "\"";
    for (const char16_t c : text) {
        switch (c) {
        case u'"':
            result += "\\\"";
            break;
        case u'\\':
            result += "\\\\";
            break;
        case u'\b':
            result += "\\b";
            break;
        case u'\f':
            result += "\\f";
            break;
        case u'\n':
            result += "\\n";
            break;
        case u'\r':
            result += "\\r";
            break;
        case u'\t':
            result += "\\t";
            break;
        default:
            if (c >= 0x20 && c < 0x7F) {
                result += static_cast<char>(c);
            } else {
                // UTF-16 code units map one to one onto \u escapes, surrogate
                // pairs included.
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                result += escape;
            }
        }
    }
    return result + "\"";
}

void JsonObject::addKey(std::string_view key) {
    if (!members_.empty())
        members_ += ',';
    members_ += JsonString(std::u16string(key.begin(), key.end()));
    members_ += ':';
}

JsonObject& JsonObject::add(std::string_view key, std::u16string_view text) {
    addKey(key);
    members_ += JsonString(text);
    return *this;
}

JsonObject& JsonObject::add(std::string_view key, std::int64_t number) {
    addKey(key);
    members_ += std::to_string(number);
    return *this;
}

JsonObject& JsonObject::add(std::string_view key, std::span<const std::u16string> texts) {
    addKey(key);
    members_ += '[';
    for (std::size_t i = 0; i < texts.size(); ++i)
        members_ += (i ? "," : "") + JsonString(texts[i]);
    members_ += ']';
    return *this;
}

JsonObject& JsonObject::addNull(std::string_view key) {
    addKey(key);
    members_ += "null";
    return *this;
}

} // namespace orv::cli
