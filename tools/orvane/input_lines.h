// The lines of standard input, each handed on as soon as it is read. Before
// waiting for more input, standard output is flushed, so that whoever feeds
// the lines one by one reads each answer before giving the next line.
#pragma once

#include <optional>
#include <string>

namespace orv::cli {

class InputLines {
public:
    // The next line without its line end (a "\r\n" counts as one), or nothing
    // at the end of the input. Throws CliError when the input cannot be read.
    std::optional<std::string> next();

private:
    std::string buffer_;
    std::size_t start_ = 0;
    bool ended_ = false;
};

} // namespace orv::cli
