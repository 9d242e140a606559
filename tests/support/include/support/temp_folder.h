// A fresh folder under the system's temporary folder, removed with its contents.
#pragma once

#include <filesystem>
#include <string_view>

namespace orv::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Creates (or replaces) a file of that name holding contents.
    std::filesystem::path WriteFile(std::string_view name, std::string_view contents) const;

private:
    std::filesystem::path path_;
};

} // namespace orv::testing
