// The platform's class registry file, under $XDG_DATA_HOME (default
// ~/.local/share). Keys and value names compare without regard to case, as
// the Windows registry does; "" names a key's default value.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvcom/types.h"

namespace orv::com::registry {

struct Value {
    std::u16string key;  // for example u"CLSID\\{...}\\InprocServer32"
    std::u16string name; // u"" for the default value
    std::u16string data;
};

ORV_API std::filesystem::path FilePath();

// Each update reads the file, applies the change and replaces the file
// atomically under an exclusive lock, so a crash or a second writer never
// leaves it half written. Failures throw ComError with REGDB_E_WRITEREGDB or
// REGDB_E_READREGDB and leave the file as it was; an empty key is refused
// with E_INVALIDARG, since removing it would take the whole registry.
ORV_API void Write(const std::vector<Value>& values);
// Removes each key with everything below it.
ORV_API void RemoveTrees(const std::vector<std::u16string>& keys);

// Absent keys, absent values and an absent file read as nullopt; a corrupt
// file throws ComError(REGDB_E_READREGDB).
ORV_API std::optional<std::u16string> Read(std::u16string_view key, std::u16string_view name = u"");

} // namespace orv::com::registry
