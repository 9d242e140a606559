// Files as bytes, for the tests that read, craft or damage them, and the
// numbers in the byte orders that file formats store them in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orv::testing {

// The whole file; throws std::runtime_error when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);
// Replaces the file with exactly these bytes; throws when it cannot.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

std::string Le16(std::uint16_t value);
std::string Le32(std::uint32_t value);
std::string Le64(std::uint64_t value);
std::string Be32(std::uint32_t value);

} // namespace orv::testing
