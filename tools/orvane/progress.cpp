#include "progress.h"

#include <iostream>
#include <string>
#include <unistd.h>

namespace orv::cli {

namespace {

// Up to this many files the output itself shows how far the run has got.
constexpr std::size_t Handful = 5;

// The last part of a path, without control characters that would break the line.
std::string Label(std::string_view item) {
    const std::size_t slash = item.find_last_of('/');
    std::string label(slash == std::string_view::npos ? item : item.substr(slash + 1));
    for (char& c : label)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return label;
}

} // namespace

Progress::Progress(std::size_t total)
    : total_(total), enabled_(total > Handful && isatty(STDERR_FILENO)) {}

Progress::~Progress() {
    clear();
}

void Progress::show(std::size_t index, std::string_view item) {
    if (!enabled_)
        return;
    std::cerr << "\r\033[K[" << index + 1 << '/' << total_ << "] " << Label(item) << std::flush;
    shown_ = true;
}

void Progress::clear() {
    if (!shown_)
        return;
    std::cerr << "\r\033[K" << std::flush;
    shown_ = false;
}

} // namespace orv::cli
