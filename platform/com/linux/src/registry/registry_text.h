// The text form of the registry file: what is stored and how it is checked.
#pragma once

#include "orvcom/registry.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace orv::com::registry {

// Entries keyed by key and value name folded to lower ASCII case, so that
// lookups ignore case while each entry keeps the spelling it was written with.
using FoldedName = std::pair<std::u16string, std::u16string>;

// A key and value name as asked for, hashed and compared as if folded, so
// that a lookup folds nothing into new strings.
struct NameAsked {
    std::u16string_view key;
    std::u16string_view name;
};

struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(const FoldedName& name) const;
    std::size_t operator()(const NameAsked& name) const;
};

struct FoldedEqual {
    using is_transparent = void;
    bool operator()(const FoldedName& a, const FoldedName& b) const { return a == b; }
    bool operator()(const FoldedName& a, const NameAsked& b) const;
    bool operator()(const NameAsked& a, const FoldedName& b) const { return (*this)(b, a); }
};

using Entries = std::unordered_map<FoldedName, Value, FoldedHash, FoldedEqual>;

FoldedName FoldedNameOf(std::u16string_view key, std::u16string_view name);

// The file's text, its lines in the order of the folded names.
std::string EncodeEntries(const Entries& entries);
// nullopt when the text is not a complete registry file of this version.
std::optional<Entries> DecodeEntries(std::string_view text);

} // namespace orv::com::registry
