// A PNG file of 8-bit RGB pixels, written with uncompressed deflate blocks:
// a screenshot needs a faithful picture, not a small one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace orv::forms::win32 {

struct RgbImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgb; // rows top to bottom, 3 bytes a pixel
};

// The bytes of the PNG file.
std::vector<std::uint8_t> EncodePng(const RgbImage& image);
// False when the file cannot be written.
bool WritePng(const RgbImage& image, const std::filesystem::path& file);

} // namespace orv::forms::win32
