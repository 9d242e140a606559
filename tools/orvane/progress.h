// "[3/20] name" on standard error while many files are worked through, only
// when standard error is a terminal and standard output is not: a person
// watches output go elsewhere, scripts see nothing, and output on the
// terminal shows by itself how far the run has got. The line changes at most ten times a second,
// fits the terminal's width, and on a terminal without cursor controls (TERM=dumb or unset) is
// redrawn with spaces alone.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orv::cli {

class Progress {
public:
    // total: the number of items, or none when it is not known in advance
    // (names read from standard input).
    explicit Progress(std::optional<std::size_t> total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Tells that item number index (from 0) is under way.
    void show(std::size_t index, std::string_view item);
    // Removes the line, for example before a message goes to standard error.
    void clear();

private:
    std::string erasure() const;

    std::optional<std::size_t> total_;
    bool enabled_;
    bool plain_;                 // no cursor controls: clear by overwriting
    std::size_t columns_;        // the terminal's width
    std::size_t shownWidth_ = 0; // columns of the line now shown; 0 for none
    std::optional<std::chrono::steady_clock::time_point> lastShown_;
};

} // namespace orv::cli
