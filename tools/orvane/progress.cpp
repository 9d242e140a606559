#include "progress.h"

#include "error_text.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace orv::cli {

namespace {

// Up to this many files the output itself shows how far the run has got.
constexpr std::size_t Handful = 5;
// A person reads no faster; each update costs a write to the terminal.
constexpr auto Interval = std::chrono::milliseconds(100);

bool HasCursorControls() {
    const char* terminal = std::getenv("TERM");
    return terminal && *terminal && std::string_view(terminal) != "dumb";
}

std::size_t TerminalColumns() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

// Whether a byte starts a character (is no UTF-8 continuation byte).
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The text cut to at most columns characters, counting a character a column.
std::string Fitted(std::string text, std::size_t columns, std::size_t& width) {
    width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!StartsCharacter(text[i]))
            continue;
        if (width == columns) {
            text.resize(i);
            break;
        }
        ++width;
    }
    return text;
}

} // namespace

Progress::Progress(std::optional<std::size_t> total)
    : total_(total),
      enabled_((!total || *total > Handful) && isatty(STDERR_FILENO) && !isatty(STDOUT_FILENO)),
      plain_(!HasCursorControls()), columns_(enabled_ ? TerminalColumns() : 0) {}

Progress::~Progress() {
    clear();
}

void Progress::show(std::size_t index, std::string_view item) {
    if (!enabled_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (lastShown_ && now - *lastShown_ < Interval)
        return;
    lastShown_ = now;
    std::string line = "[" + std::to_string(index + 1);
    if (total_)
        line += "/" + std::to_string(*total_);
    const std::size_t slash = item.find_last_of('/');
    line += "] " + Printable(slash == std::string_view::npos ? item : item.substr(slash + 1));
    // The last column stays free: writing it moves some terminals to the next line.
    std::size_t width = 0;
    line = Fitted(std::move(line), columns_ > 1 ? columns_ - 1 : 1, width);
    std::cerr << erasure() + line << std::flush;
    shownWidth_ = width;
}

void Progress::clear() {
    if (shownWidth_ == 0)
        return;
    std::cerr << erasure() << std::flush;
    shownWidth_ = 0;
}

std::string Progress::erasure() const {
    if (shownWidth_ == 0)
        return {};
    if (plain_)
        return '\r' + std::string(shownWidth_, ' ') + '\r';
    return "\r\033[K";
}

} // namespace orv::cli
