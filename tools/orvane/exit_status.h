// How a run ends. Subcommands throw CliError for anything that stops them;
// main prints its message in one line and exits with its status.
#pragma once

#include <stdexcept>
#include <string>

namespace orv::cli {

enum class ExitStatus : int {
    Success = 0,
    // Cancelled or not answered in time, input that could not be read, or
    // nothing to list.
    Declined = 1,
    BadUsage = 2,
    // A class is not registered, or a component reported a failure.
    ComponentFailure = 3,
};

class CliError : public std::runtime_error {
public:
    CliError(ExitStatus status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    ExitStatus status() const { return status_; }

private:
    ExitStatus status_;
};

struct UsageError : CliError {
    explicit UsageError(const std::string& message) : CliError(ExitStatus::BadUsage, message) {}
};

} // namespace orv::cli
