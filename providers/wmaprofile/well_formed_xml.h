// XML parsing that refuses what is not a well-formed UTF-8 document. pugixml
// is lenient where XML is not: it takes several root elements, a repeated
// attribute, an entity nobody declared, &#0; (which cuts the text), bytes
// that are no UTF-8 and any encoding declaration. These checks add what it
// lets pass, so the profile file reader gets a tree only for a document that
// every XML parser would read the same way.
#pragma once

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace orv::providers {

struct XmlFault {
    std::ptrdiff_t offset; // in bytes from the start of the text
    std::string problem;
};

// Parses text (UTF-8, with or without a byte order mark or a declaration
// saying so) into document; the first fault when it is no such document.
std::optional<XmlFault> ParseWellFormedXml(std::string_view text, pugi::xml_document& document);

} // namespace orv::providers
