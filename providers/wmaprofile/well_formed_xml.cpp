#include "well_formed_xml.h"

#include "orvcom/text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace orv::providers {

namespace {

using Offset = std::ptrdiff_t;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

// The Char production of XML 1.0.
bool IsXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

XmlFault NotUtf8(std::string_view text, std::size_t at) {
    return XmlFault{static_cast<Offset>(at), "byte 0x" +
                                                 Hex(static_cast<unsigned char>(text[at]), 2) +
                                                 " is not UTF-8; only UTF-8 is read"};
}

// Every character well-formed UTF-8 (no overlong form, no surrogate) and one
// that XML allows.
std::optional<XmlFault> FindBadCharacter(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::uint32_t c = lead;
        std::uint32_t least = 0;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07, least = 0x10000;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F, least = 0x80;
        } else if (lead >= 0x80) {
            return NotUtf8(text, i);
        }
        if (text.size() - i < length)
            return NotUtf8(text, i);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return NotUtf8(text, i);
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            return NotUtf8(text, i);
        if (!IsXmlChar(c))
            return XmlFault{static_cast<Offset>(i),
                            "character U+" + Hex(c, 4) + " is not allowed in XML"};
        i += length;
    }
    return std::nullopt;
}

bool IsXmlDeclarationAt(std::string_view text, std::size_t at) {
    return text.substr(at).starts_with("<?xml") && text.size() > at + 5 &&
           (IsSpace(text[at + 5]) || text[at + 5] == '?');
}

// The encoding that an XML declaration at `at` names, if it names one.
std::optional<std::string_view> DeclaredEncoding(std::string_view text, std::size_t at) {
    const std::size_t end = text.find("?>", at);
    const std::string_view declaration = text.substr(at, end - at);
    std::size_t name = declaration.find("encoding");
    if (name == std::string_view::npos)
        return std::nullopt;
    std::size_t i = name + 8;
    while (i < declaration.size() && IsSpace(declaration[i]))
        ++i;
    if (i >= declaration.size() || declaration[i] != '=')
        return std::nullopt;
    ++i;
    while (i < declaration.size() && IsSpace(declaration[i]))
        ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
        return std::nullopt;
    const std::size_t close = declaration.find(declaration[i], i + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    return declaration.substr(i + 1, close - i - 1);
}

std::optional<XmlFault> FindForeignEncoding(std::string_view text) {
    if (text.starts_with("\xFE\xFF") || text.starts_with("\xFF\xFE"))
        return XmlFault{0, "the text starts with a UTF-16 byte order mark; only UTF-8 is read"};
    const std::size_t start = text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
    if (!IsXmlDeclarationAt(text, start))
        return std::nullopt;
    const auto encoding = DeclaredEncoding(text, start);
    if (encoding && !com::EqualsIgnoringAsciiCase(*encoding, "UTF-8"))
        return XmlFault{static_cast<Offset>(start), "the declaration names encoding '" +
                                                        std::string(*encoding) +
                                                        "'; only UTF-8 is read"};
    return std::nullopt;
}

bool IsNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// The reference that `&` at `at` begins: one of the five that XML declares
// itself or a character reference to a character XML allows. The entities a
// document type declares are not expanded by the parser, so a reference to
// one is refused as well, saying so.
std::optional<XmlFault> FindBadReference(std::string_view text, std::size_t at,
                                         const std::vector<std::string_view>& declared) {
    const Offset offset = static_cast<Offset>(at);
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '#') {
        const bool hex = i + 1 < text.size() && text[i + 1] == 'x';
        i += hex ? 2 : 1;
        const std::size_t digits = i;
        std::uint32_t value = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                break;
            value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
        }
        if (i == digits || i >= text.size() || text[i] != ';')
            return XmlFault{offset, "'&#' begins no character reference"};
        if (!IsXmlChar(value))
            return XmlFault{offset, "the character reference '" +
                                        std::string(text.substr(at, i + 1 - at)) +
                                        "' names a character XML does not allow"};
        return std::nullopt;
    }
    while (i < text.size() && IsNameByte(text[i]))
        ++i;
    if (i == at + 1 || i >= text.size() || text[i] != ';')
        return XmlFault{offset, "'&' begins no reference; a literal '&' is written '&amp;'"};
    const std::string_view name = text.substr(at + 1, i - at - 1);
    for (std::string_view known : {"lt", "gt", "amp", "apos", "quot"})
        if (name == known)
            return std::nullopt;
    const bool inDocumentType = std::find(declared.begin(), declared.end(), name) != declared.end();
    return XmlFault{offset, "the entity '&" + std::string(name) + ";' is " +
                                (inDocumentType ? "declared only in the document type, which is "
                                                  "not read"
                                                : "not declared") +
                                "; only &lt; &gt; &amp; &apos; &quot; and character references "
                                "are read"};
}

bool StartsWithAt(std::string_view text, std::size_t at, std::string_view start) {
    return text.substr(at).starts_with(start);
}

// The comment at `at`, which has been checked to start with "<!--": no "--"
// inside it. Sets `end` just past it.
std::optional<XmlFault> SkipComment(std::string_view text, std::size_t at, std::size_t& end) {
    const std::size_t close = text.find("-->", at + 4);
    const std::size_t dashes = text.find("--", at + 4);
    if (dashes < close)
        return XmlFault{static_cast<Offset>(dashes), "'--' inside a comment"};
    end = close == std::string_view::npos ? text.size() : close + 3;
    return std::nullopt;
}

// The processing instruction at `at` ("<?" checked), which may not be an XML
// declaration unless at `declaration`. Sets `end` just past it.
std::optional<XmlFault> SkipProcessingInstruction(std::string_view text, std::size_t at,
                                                  std::size_t declaration, std::size_t& end) {
    if (IsXmlDeclarationAt(text, at) && at != declaration)
        return XmlFault{static_cast<Offset>(at),
                        "an XML declaration anywhere but at the very start"};
    const std::size_t close = text.find("?>", at + 2);
    end = close == std::string_view::npos ? text.size() : close + 2;
    return std::nullopt;
}

// Moves `i` past the quoted literal that starts there.
std::optional<XmlFault> SkipLiteral(std::string_view text, std::size_t& i) {
    const std::size_t close = text.find(text[i], i + 1);
    if (close == std::string_view::npos)
        return XmlFault{static_cast<Offset>(i), "a quoted literal that does not end"};
    i = close + 1;
    return std::nullopt;
}

std::size_t NameEnd(std::string_view text, std::size_t i) {
    while (i < text.size() && IsNameByte(text[i]))
        ++i;
    return i;
}

// A markup declaration of the internal subset, "<!ELEMENT", "<!ATTLIST",
// "<!ENTITY" or "<!NOTATION" at `at`, up to its '>' outside quoted literals;
// a general entity it declares is added to `declared`.
std::optional<XmlFault> SkipMarkupDeclaration(std::string_view text, std::size_t at,
                                              std::vector<std::string_view>& declared,
                                              std::size_t& end) {
    const std::size_t keyword = at + 2;
    const std::size_t keywordEnd = NameEnd(text, keyword);
    const std::string_view word = text.substr(keyword, keywordEnd - keyword);
    if (word != "ELEMENT" && word != "ATTLIST" && word != "ENTITY" && word != "NOTATION")
        return XmlFault{static_cast<Offset>(at), "the document type holds '<!" + std::string(word) +
                                                     "', which is no declaration"};
    std::size_t i = keywordEnd;
    if (word == "ENTITY") {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i < text.size() && text[i] != '%') {
            const std::size_t nameEnd = NameEnd(text, i);
            declared.push_back(text.substr(i, nameEnd - i));
            i = nameEnd;
        }
    }
    while (i < text.size() && text[i] != '>') {
        if (text[i] == '"' || text[i] == '\'') {
            if (auto fault = SkipLiteral(text, i))
                return fault;
        } else {
            ++i;
        }
    }
    if (i >= text.size())
        return XmlFault{static_cast<Offset>(at), "a declaration that does not end"};
    end = i + 1;
    return std::nullopt;
}

// The internal subset that starts after the '[' at `at`: declarations,
// processing instructions, comments, parameter-entity references and white
// space, as the grammar of XML has it. Sets `end` just past its ']'.
std::optional<XmlFault> SkipInternalSubset(std::string_view text, std::size_t at,
                                           std::size_t declaration,
                                           std::vector<std::string_view>& declared,
                                           std::size_t& end) {
    std::size_t i = at + 1;
    while (i < text.size()) {
        const Offset offset = static_cast<Offset>(i);
        std::optional<XmlFault> fault;
        if (IsSpace(text[i])) {
            ++i;
        } else if (text[i] == ']') {
            end = i + 1;
            return std::nullopt;
        } else if (text[i] == '%') {
            const std::size_t nameEnd = NameEnd(text, i + 1);
            if (nameEnd == i + 1 || nameEnd >= text.size() || text[nameEnd] != ';')
                return XmlFault{offset, "'%' begins no parameter-entity reference"};
            i = nameEnd + 1;
        } else if (StartsWithAt(text, i, "<!--")) {
            fault = SkipComment(text, i, i);
        } else if (StartsWithAt(text, i, "<?")) {
            fault = SkipProcessingInstruction(text, i, declaration, i);
        } else if (StartsWithAt(text, i, "<![")) {
            return XmlFault{offset,
                            "a conditional section, which only an external subset may hold"};
        } else if (StartsWithAt(text, i, "<!")) {
            fault = SkipMarkupDeclaration(text, i, declared, i);
        } else {
            return XmlFault{offset, "the document type holds something that is no declaration"};
        }
        if (fault)
            return fault;
    }
    return XmlFault{static_cast<Offset>(at), "the document type's internal subset does not end"};
}

// The document type declaration at `at` ("<!DOCTYPE" checked): its name and
// external identifier, with their quoted literals, then the internal subset
// if there is one, then '>'. Sets `end` just past it.
std::optional<XmlFault> SkipDocumentType(std::string_view text, std::size_t at,
                                         std::size_t declaration,
                                         std::vector<std::string_view>& declared,
                                         std::size_t& end) {
    bool subsetSeen = false;
    std::size_t i = at + 9;
    while (i < text.size() && text[i] != '>') {
        std::optional<XmlFault> fault;
        if (text[i] == '"' || text[i] == '\'') {
            fault = SkipLiteral(text, i);
        } else if (text[i] == '[' && !subsetSeen) {
            subsetSeen = true;
            fault = SkipInternalSubset(text, i, declaration, declared, i);
        } else if (subsetSeen && !IsSpace(text[i])) {
            return XmlFault{static_cast<Offset>(i),
                            "the document type declaration goes on after its internal subset"};
        } else {
            ++i;
        }
        if (fault)
            return fault;
    }
    if (i >= text.size())
        return XmlFault{static_cast<Offset>(at), "the document type declaration does not end"};
    end = i + 1;
    return std::nullopt;
}

// Markup rules over the text pugixml has parsed: one root element and
// nothing but markup and white space beside it, every reference declared,
// no '<' in an attribute value, no ']]>' in text, no '--' in a comment, the
// declaration only at the very start and one document type, read by its
// grammar, only before the root. pugixml has already checked that every
// construct is closed.
std::optional<XmlFault> FindBadMarkup(std::string_view text) {
    std::size_t i = text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
    const std::size_t declaration = IsXmlDeclarationAt(text, i) ? i : std::string_view::npos;
    int depth = 0;
    bool rootSeen = false;
    bool documentTypeSeen = false;
    std::vector<std::string_view> declared;
    const auto at = [](std::size_t offset) {
        return static_cast<Offset>(offset);
    };
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            if (auto fault = SkipComment(text, i, i))
                return fault;
        } else if (rest.starts_with("<![CDATA[")) {
            if (depth == 0)
                return XmlFault{at(i), "a CDATA section outside the root element"};
            const std::size_t end = text.find("]]>", i + 9);
            i = end == std::string_view::npos ? text.size() : end + 3;
        } else if (rest.starts_with("<?")) {
            if (auto fault = SkipProcessingInstruction(text, i, declaration, i))
                return fault;
        } else if (rest.starts_with("<!DOCTYPE") && rest.size() > 9 && IsSpace(rest[9])) {
            if (rootSeen)
                return XmlFault{at(i), "a document type declaration after the root element"};
            if (documentTypeSeen)
                return XmlFault{at(i), "a second document type declaration"};
            documentTypeSeen = true;
            if (auto fault = SkipDocumentType(text, i, declaration, declared, i))
                return fault;
        } else if (rest.starts_with("<!")) {
            return XmlFault{at(i), "'<!' begins no comment, CDATA section or document type"};
        } else if (rest.starts_with("<")) {
            const bool endTag = rest.starts_with("</");
            if (!endTag && depth == 0 && rootSeen)
                return XmlFault{at(i), "a second root element; a document has exactly one"};
            char quote = 0;
            std::size_t j = i + 1;
            for (; j < text.size(); ++j) {
                const char c = text[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                    else if (c == '<')
                        return XmlFault{at(j), "'<' inside an attribute value"};
                    else if (c == '&')
                        if (auto fault = FindBadReference(text, j, declared))
                            return fault;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (endTag)
                --depth;
            else if (text[j - 1] != '/')
                ++depth;
            rootSeen = true;
            i = j + 1;
        } else if (depth == 0) {
            if (!IsSpace(text[i]))
                return XmlFault{at(i), "text outside the root element"};
            ++i;
        } else {
            if (text[i] == '&')
                if (auto fault = FindBadReference(text, i, declared))
                    return fault;
            if (rest.starts_with("]]>"))
                return XmlFault{at(i), "']]>' in text; it only ends a CDATA section"};
            ++i;
        }
    }
    return std::nullopt;
}

// Attribute names are compared sorted, so that an element with very many
// attributes costs n log n, not n squared; the walk needs no recursion, so
// deep nesting cannot exhaust the stack.
std::optional<XmlFault> FindRepeatedAttribute(const pugi::xml_document& document) {
    std::vector<std::string_view> names;
    pugi::xml_node node = document.first_child();
    while (node) {
        names.clear();
        for (const pugi::xml_attribute attribute : node.attributes())
            names.emplace_back(attribute.name());
        std::sort(names.begin(), names.end());
        if (const auto repeated = std::adjacent_find(names.begin(), names.end());
            repeated != names.end())
            return XmlFault{node.offset_debug(), "<" + std::string(node.name()) +
                                                     "> repeats attribute '" +
                                                     std::string(*repeated) + "'"};
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        if (node)
            node = node.next_sibling();
    }
    return std::nullopt;
}

} // namespace

std::optional<XmlFault> ParseWellFormedXml(std::string_view text, pugi::xml_document& document) {
    if (auto fault = FindForeignEncoding(text))
        return fault;
    if (auto fault = FindBadCharacter(text))
        return fault;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        return XmlFault{parsed.offset, parsed.description()};
    if (auto fault = FindBadMarkup(text))
        return fault;
    return FindRepeatedAttribute(document);
}

} // namespace orv::providers
