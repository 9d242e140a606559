// "[3/20] name" on standard error while many files are worked through, only
// when standard error is a terminal: a person watches, scripts see nothing.
#pragma once

#include <cstddef>
#include <string_view>

namespace orv::cli {

class Progress {
public:
    explicit Progress(std::size_t total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Shows that item number index (from 0) is under way.
    void show(std::size_t index, std::string_view item);
    // Removes the line, for example before a message goes to standard error.
    void clear();

private:
    std::size_t total_;
    bool enabled_;
    bool shown_ = false;
};

} // namespace orv::cli
