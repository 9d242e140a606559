#include "window_icon.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace orv::forms::win32 {

namespace {

// The .ico file: a directory of images, each stored as an icon resource is.
struct IconDirectoryEntry {
    BYTE width; // 0 for 256
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    DWORD offset;
};
static_assert(sizeof(IconDirectoryEntry) == 16);
constexpr std::size_t IconDirectoryHeader = 6;

HICON IconOfSize(const std::vector<std::byte>& ico, int size) {
    if (ico.size() < IconDirectoryHeader)
        return nullptr;
    WORD reserved = 0;
    WORD type = 0;
    WORD count = 0;
    std::memcpy(&reserved, ico.data(), 2);
    std::memcpy(&type, ico.data() + 2, 2);
    std::memcpy(&count, ico.data() + 4, 2);
    if (reserved != 0 || type != 1 ||
        ico.size() < IconDirectoryHeader + count * sizeof(IconDirectoryEntry))
        return nullptr;
    const auto widthOf = [](const IconDirectoryEntry& e) {
        return e.width == 0 ? 256 : e.width;
    };
    bool found = false;
    IconDirectoryEntry chosen{};
    for (WORD i = 0; i < count; ++i) {
        IconDirectoryEntry entry{};
        std::memcpy(&entry, ico.data() + IconDirectoryHeader + i * sizeof entry, sizeof entry);
        if (std::uint64_t(entry.offset) + entry.bytes > ico.size())
            continue;
        if (!found || std::abs(widthOf(entry) - size) < std::abs(widthOf(chosen) - size)) {
            chosen = entry;
            found = true;
        }
    }
    if (!found)
        return nullptr;
    auto* image = reinterpret_cast<BYTE*>(const_cast<std::byte*>(ico.data() + chosen.offset));
    return CreateIconFromResourceEx(image, chosen.bytes, TRUE, 0x00030000, size, size,
                                    LR_DEFAULTCOLOR);
}

} // namespace

WindowIcons::WindowIcons(const std::vector<std::byte>& ico)
    : large_(IconOfSize(ico, GetSystemMetrics(SM_CXICON))),
      small_(IconOfSize(ico, GetSystemMetrics(SM_CXSMICON))) {}

WindowIcons::WindowIcons(WindowIcons&& other) noexcept
    : large_(std::exchange(other.large_, nullptr)), small_(std::exchange(other.small_, nullptr)) {}

WindowIcons& WindowIcons::operator=(WindowIcons&& other) noexcept {
    if (this != &other) {
        Release();
        large_ = std::exchange(other.large_, nullptr);
        small_ = std::exchange(other.small_, nullptr);
    }
    return *this;
}

WindowIcons::~WindowIcons() {
    Release();
}

void WindowIcons::Release() {
    if (large_)
        DestroyIcon(large_);
    if (small_)
        DestroyIcon(small_);
    large_ = small_ = nullptr;
}

} // namespace orv::forms::win32
