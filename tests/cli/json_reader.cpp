#include "json_reader.h"

#include <charconv>
#include <stdexcept>

namespace orv::testing {

const JsonValue& JsonValue::operator[](std::string_view key) const {
    const auto& members = object();
    const auto found = members.find(key);
    if (found == members.end())
        throw std::runtime_error("no member " + std::string(key));
    return found->second;
}

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    JsonValue document() {
        JsonValue result = value();
        skipBlanks();
        if (at_ != text_.size())
            fail("text after the value");
        return result;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(at_));
    }

    void skipBlanks() {
        while (at_ < text_.size() &&
               std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos)
            ++at_;
    }

    char next() {
        if (at_ >= text_.size())
            fail("unexpected end");
        return text_[at_++];
    }

    void expect(std::string_view word) {
        if (text_.substr(at_, word.size()) != word)
            fail("expected " + std::string(word));
        at_ += word.size();
    }

    JsonValue value() {
        skipBlanks();
        if (at_ >= text_.size())
            fail("missing value");
        switch (text_[at_]) {
        case '{':
            return {object()};
        case '[':
            return {array()};
        case '"':
            return {string()};
        case 't':
            expect("true");
            return {true};
        case 'f':
            expect("false");
            return {false};
        case 'n':
            expect("null");
            return {nullptr};
        default:
            return {number()};
        }
    }

    JsonObject object() {
        JsonObject members;
        expect("{");
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == '}') {
            ++at_;
            return members;
        }
        for (;;) {
            skipBlanks();
            std::string key = string();
            skipBlanks();
            expect(":");
            if (!members.emplace(std::move(key), value()).second)
                fail("duplicate member");
            skipBlanks();
            const char c = next();
            if (c == '}')
                return members;
            if (c != ',')
                fail("expected , or }");
        }
    }

    JsonArray array() {
        JsonArray items;
        expect("[");
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == ']') {
            ++at_;
            return items;
        }
        for (;;) {
            items.push_back(value());
            skipBlanks();
            const char c = next();
            if (c == ']')
                return items;
            if (c != ',')
                fail("expected , or ]");
        }
    }

    std::int64_t number() {
        std::int64_t result = 0;
        const char* begin = text_.data() + at_;
        const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), result);
        if (error != std::errc() || end == begin)
            fail("bad number");
        at_ += static_cast<std::size_t>(end - begin);
        if (at_ < text_.size() &&
            std::string_view(".eE").find(text_[at_]) != std::string_view::npos)
            fail("a number that is not whole");
        return result;
    }

    unsigned hex4() {
        unsigned unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = next();
            unit <<= 4;
            if (c >= '0' && c <= '9')
                unit |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                unit |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                unit |= unsigned(c - 'A' + 10);
            else
                fail("bad \\u escape");
        }
        return unit;
    }

    static void appendUtf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }

    char32_t escapedCodePoint() {
        const unsigned unit = hex4();
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            fail("lone low surrogate");
        if (unit < 0xD800 || unit > 0xDBFF)
            return unit;
        expect("\\u");
        const unsigned low = hex4();
        if (low < 0xDC00 || low > 0xDFFF)
            fail("high surrogate without its low half");
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }

    std::string string() {
        expect("\"");
        std::string result;
        for (;;) {
            const char c = next();
            if (c == '"')
                return result;
            if (static_cast<unsigned char>(c) < 0x20)
                fail("raw control character in a string");
            if (c != '\\') {
                result += c;
                continue;
            }
            switch (const char e = next()) {
            case '"':
            case '\\':
            case '/':
                result += e;
                break;
            case 'b':
                result += '\b';
                break;
            case 'f':
                result += '\f';
                break;
            case 'n':
                result += '\n';
                break;
            case 'r':
                result += '\r';
                break;
            case 't':
                result += '\t';
                break;
            case 'u':
                appendUtf8(result, escapedCodePoint());
                break;
            default:
                fail("bad escape");
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

JsonValue ParseJson(std::string_view text) {
    return Reader(text).document();
}

} // namespace orv::testing
