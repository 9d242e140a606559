#include "module_location.h"

#include "exit_status.h"

#include <vector>

namespace orv::cli {

const ModuleName LibraryModule{"the library", ORVANE_LIBRARY_NAME, "--library",
                               ORVANE_BUILD_LIBRARY};
const ModuleName ProvidersModule{"the providers", ORVANE_PROVIDERS_NAME, "--providers",
                                 ORVANE_BUILD_PROVIDERS};

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> RegularFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    fs::path absolute = fs::canonical(path, error);
    if (error)
        return std::nullopt;
    return absolute;
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

} // namespace

fs::path LocateModule(const ModuleName& module, const std::optional<std::string>& given) {
    if (given) {
        if (auto found = RegularFile(*given))
            return *found;
        throw CliError(ExitStatus::BadUsage, "no such file: " + *given);
    }
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    std::vector<fs::path> candidates;
    if (!error) {
        const fs::path folder = executable.parent_path();
        candidates.push_back(folder / ORVANE_RELATIVE_LIBDIR / module.fileName);
        candidates.push_back(folder / module.fileName);
        if (SameFile(executable, ORVANE_BUILD_EXECUTABLE))
            candidates.push_back(module.builtPath);
    }
    for (const fs::path& candidate : candidates)
        if (auto found = RegularFile(candidate))
            return *found;
    throw CliError(ExitStatus::ComponentFailure, "cannot find " + std::string(module.what) + " (" +
                                                     std::string(module.fileName) + ") beside " +
                                                     executable.string() + "; name it with " +
                                                     std::string(module.option) + " PATH");
}

} // namespace orv::cli
