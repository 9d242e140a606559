#include "input_lines.h"

#include "exit_status.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace orv::cli {

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
// Longer than any name or text a line stands for; input without line breaks,
// such as /dev/zero, stops here rather than filling the memory.
constexpr std::size_t MaxLineSize = 1024 * 1024;

std::string WithoutCarriageReturn(std::string line) {
    if (line.ends_with('\r'))
        line.pop_back();
    return line;
}

} // namespace

std::optional<std::string> InputLines::next() {
    for (;;) {
        const std::size_t end = buffer_.find('\n', start_);
        if (end != std::string::npos) {
            std::string line = buffer_.substr(start_, end - start_);
            start_ = end + 1;
            return WithoutCarriageReturn(std::move(line));
        }
        if (ended_) {
            if (start_ == buffer_.size())
                return std::nullopt;
            std::string line = buffer_.substr(start_);
            start_ = buffer_.size();
            return WithoutCarriageReturn(std::move(line));
        }
        buffer_.erase(0, start_);
        start_ = 0;
        if (buffer_.size() > MaxLineSize)
            throw CliError(ExitStatus::BadUsage, "a line of standard input is longer than 1 MiB");
        std::cout.flush();
        char chunk[ChunkSize];
        const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (count > 0)
            buffer_.append(chunk, static_cast<std::size_t>(count));
        else if (count == 0)
            ended_ = true;
        else if (errno != EINTR)
            throw CliError(ExitStatus::Declined,
                           std::string("cannot read standard input: ") + std::strerror(errno));
    }
}

} // namespace orv::cli
