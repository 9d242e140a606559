// Runs the built orvane as a child process, without a shell, and collects
// what it wrote and how it ended.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orv::testing {

struct ProcessResult {
    int exitStatus = -1; // the exit code, or -1 when a signal ended the process
    std::string out;
    std::string err;
    // Turns of input after which no line came out while the input stayed open.
    std::size_t unansweredTurns = 0;
};

struct ProcessOptions {
    ProcessOptions with(const std::string& name, const std::string& value) const;
    ProcessOptions without(const std::string& name) const;
    ProcessOptions withInput(std::string text) const;
    // Input given in turns, as a person or a program at the other end of a
    // pipe gives it: each turn once the previous one has been answered with a
    // line on standard output (or a minute has passed), the input closed
    // after the last.
    ProcessOptions withInputInTurns(std::vector<std::string> turns) const;
    ProcessOptions withErrorOnTerminal() const;
    ProcessOptions withOutputInto(std::filesystem::path file) const;
    ProcessOptions runningInstead(std::filesystem::path program) const;
    // As a user without privileges (nobody), so that permissions apply when
    // the tests run as root; the files the child needs must be open to others.
    ProcessOptions asUnprivilegedUser() const;

    // Set or replaced in the child's environment; every other variable is
    // inherited, except that the locale is C.UTF-8 unless set here.
    std::map<std::string, std::string> environment;
    // Variables removed from the child's environment.
    std::vector<std::string> unset;
    std::string input;
    std::vector<std::string> turns;
    // Standard error on a pseudo-terminal instead of a pipe.
    bool errorOnTerminal = false;
    // Standard output into this file instead of a pipe.
    std::optional<std::filesystem::path> outputFile;
    // Another executable than the built orvane, such as a copy of it.
    std::optional<std::filesystem::path> executable;
    bool unprivileged = false;
};

std::filesystem::path OrvanePath();

ProcessResult RunOrvane(const std::vector<std::string>& arguments,
                        const ProcessOptions& options = {});

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

} // namespace orv::testing
