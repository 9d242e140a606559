// Where register and unregister find the library and the providers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orv::cli {

struct ModuleName {
    std::string_view what;     // "the library", for messages
    std::string_view fileName; // for example "liborvcore1.so"
    std::string_view option;   // the option that names it, for messages
    // Where the build tree put it; used only by the build tree's orvane.
    std::string_view builtPath;
};

extern const ModuleName LibraryModule;
extern const ModuleName ProvidersModule;

// The given path, or the module in the library folder beside the executable's
// folder, in the executable's folder, or (for the build tree's executable) the
// build tree. The result is absolute, as registration writes it. Throws
// CliError when the module is in none of these places.
std::filesystem::path LocateModule(const ModuleName& module,
                                   const std::optional<std::string>& given);

} // namespace orv::cli
