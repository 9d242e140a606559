// The fuzz targets run against the real modules, found the way a host finds
// them: through the class registry. Each process gets a registry of its own,
// whose folder also holds the files the targets hand to the library.
#pragma once

#include "support/registry_sandbox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace orv::fuzz {

// Ends the run as a failure found when the condition does not hold.
inline void Require(bool condition) {
    if (!condition)
        std::abort();
}

// Registers the modules in a private registry that lasts until the process
// ends; aborts, with the reason, when that fails.
void RegisterInPrivateRegistry(testing::RegisteredModules::Which modules);

// The private registry's folder, for scratch files.
const std::filesystem::path& ScratchFolder();

// Replaces the file with exactly these bytes; aborts when it cannot.
void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

} // namespace orv::fuzz
