// How a value text of the serialisation becomes a whole number.
#include "get_key_value.h"
#include "orvcom/automation_arithmetic.h"
#include "orvcom/com_error.h"
#include "orvlocale/number_format.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace orv::format {

namespace {

// The characters of a text with its blanks left out, one at a time.
class Characters {
public:
    explicit Characters(std::u16string_view text) : text_(text) { SkipBlanks(); }

    char16_t Peek() const { return at_ < text_.size() ? text_[at_] : u'\0'; }
    bool AtEnd() const { return at_ >= text_.size(); }
    void Next() {
        ++at_;
        SkipBlanks();
    }
    // Takes the next character when it is one of the two (the cases of a letter).
    bool Take(char16_t a, char16_t b) {
        if (AtEnd() || (Peek() != a && Peek() != b))
            return false;
        Next();
        return true;
    }
    bool Take(char16_t c) { return Take(c, c); }

private:
    void SkipBlanks() {
        while (at_ < text_.size() &&
               (text_[at_] == u' ' || text_[at_] == u'\t' || text_[at_] == u'\n'))
            ++at_;
    }

    std::u16string_view text_;
    std::size_t at_ = 0;
};

[[noreturn]] void Overflow() {
    com::ThrowRuntimeError(com::RuntimeError::Overflow);
}

int DigitValue(char16_t c, int base) {
    int value = base;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

// "&H" and "&O" numbers name the 32 bits of a whole number, as such literals
// do: &HFFFFFFFF is -1. More than 32 bits of digits overflow.
LONG PrefixedNumber(Characters& in, int base) {
    std::uint64_t value = 0;
    for (int digit; !in.AtEnd() && (digit = DigitValue(in.Peek(), base)) >= 0; in.Next()) {
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFu)
            Overflow();
    }
    return static_cast<LONG>(static_cast<std::uint32_t>(value));
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

void TakeDigits(Characters& in, std::string& out) {
    for (; !in.AtEnd() && IsDigit(in.Peek()); in.Next())
        out.push_back(static_cast<char>(in.Peek()));
}

// The decimal number at the start, in the C form that strtod reads: sign,
// digits, at most one point, and an exponent only when it has digits.
std::string DecimalNumber(Characters& in) {
    std::string number;
    if (in.Peek() == u'-' || in.Peek() == u'+') {
        number.push_back(static_cast<char>(in.Peek()));
        in.Next();
    }
    std::string digits;
    TakeDigits(in, digits);
    if (in.Take(u'.')) {
        digits.push_back('.');
        TakeDigits(in, digits);
    }
    if (digits.empty() || digits == ".")
        return "0";
    number += digits;
    if (in.Take(u'E', u'e') || in.Take(u'D', u'd')) {
        std::string exponent = "e";
        if (in.Peek() == u'-' || in.Peek() == u'+') {
            exponent.push_back(static_cast<char>(in.Peek()));
            in.Next();
        }
        const auto before = exponent.size();
        TakeDigits(in, exponent);
        if (exponent.size() > before)
            number += exponent;
    }
    return number;
}

// Plain digits, as every text this component writes holds them, are their
// own value; anything else takes the whole rule.
std::optional<LONG> PlainDigits(std::u16string_view text) {
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    LONG value = 0;
    for (const char16_t c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

LONG WholeNumberOf(std::u16string_view text) {
    if (const auto plain = PlainDigits(text))
        return *plain;
    Characters in(text);
    if (in.Peek() == u'&') {
        in.Next();
        if (in.Take(u'H', u'h'))
            return PrefixedNumber(in, 16);
        if (in.Take(u'O', u'o'))
            return PrefixedNumber(in, 8);
        return 0;
    }
    return com::RoundToLong(locale::ReadCDecimal(DecimalNumber(in)));
}

} // namespace orv::format
