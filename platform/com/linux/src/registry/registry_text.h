// The text form of the registry file: what is stored and how it is checked.
#pragma once

#include "orvcom/registry.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orv::com::registry {

// Entries keyed by key and value name folded to lower ASCII case, so that
// lookups ignore case while each entry keeps the spelling it was written with.
using FoldedName = std::pair<std::u16string, std::u16string>;
using Entries = std::map<FoldedName, Value>;

std::u16string FoldCase(std::u16string_view text);
FoldedName FoldedNameOf(std::u16string_view key, std::u16string_view name);

std::string EncodeEntries(const Entries& entries);
// nullopt when the text is not a complete registry file of this version.
std::optional<Entries> DecodeEntries(std::string_view text);

} // namespace orv::com::registry
