// The fuzz targets run against the real modules, found the way a host finds
// them: through the class registry. Each process gets a registry of its own
// and a scratch folder for the files it hands to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>

namespace orv::fuzz {

enum class Module { Library, Providers };

// Points XDG_DATA_HOME at a fresh folder (removed at exit) and runs the DllRegisterServer of
// each module there; aborts when any of that fails.
void RegisterInPrivateRegistry(std::initializer_list<Module> modules);

// The folder made by RegisterInPrivateRegistry.
const std::filesystem::path& ScratchFolder();

// Replaces the file with exactly these bytes; aborts when it cannot.
void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

} // namespace orv::fuzz
