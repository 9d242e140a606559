// The platform's class registry file, under $XDG_DATA_HOME (default
// ~/.local/share). Keys and value names compare without regard to case, as
// the Windows registry does; "" names a key's default value.
#pragma once

#include "orvcom/types.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// REGDB_E_READREGDB, with a description that names the file, and leave the
// file as it was; a writer waits at most 30 s for the lock. An empty key is
// refused with E_INVALIDARG, since removing it would take the whole registry,
// and so is a NUL character in any text.
ORV_API void Write(const std::vector<Value>& values);
// Removes each key with everything below it, and the keys above it that are
// left with neither values nor keys below them (keys hold only through what
// they contain, as they do here), up to the top-level key.
ORV_API void RemoveTrees(const std::vector<std::u16string>& keys);

// Absent keys, absent values and an absent file read as nullopt; a corrupt
// file, or one that is not a regular file of at most 16 MB, throws
// ComError(REGDB_E_READREGDB). The file is read again only when it has
// changed.
ORV_API std::optional<std::u16string> Read(std::u16string_view key, std::u16string_view name = u"");

// This process's system kind as a type library's registration names it:
// "win32" or "win64" on Windows, "linux64" here.
ORV_API std::u16string_view TypeLibraryPlatform();

// Where the system keeps a registry view per bitness (64-bit Windows: CLSID
// and Interface keys apart, the rest shared), the system kind of the other
// bitness's processes, and a value as they see it; elsewhere an empty kind
// and nullopt.
ORV_API std::u16string_view OtherViewPlatform();
ORV_API std::optional<std::u16string> ReadOtherView(std::u16string_view key,
                                                    std::u16string_view name = u"");

// Gathers every update this thread makes while it is open into one
// replacement of the file, made by Commit: other processes see all of them or
// none. It holds the writers' lock from its start; reads on this thread see
// its pending updates. Dropped without Commit, it changes nothing.
class ORV_API Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace orv::com::registry
