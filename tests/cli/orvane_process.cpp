#include "orvane_process.h"

#include "orvcom/file_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace orv::testing {

namespace {

constexpr const char* SetprivPath = "/usr/bin/setpriv";

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

using Fd = orv::com::FileDescriptor;

struct Pipe {
    Fd read, write;
};

Pipe MakePipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        Fail("pipe");
    return {Fd(fds[0]), Fd(fds[1])};
}

std::vector<std::string> ChildEnvironment(const ProcessOptions& options) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    variables["LC_ALL"] = "C.UTF-8";
    for (const auto& [name, value] : options.environment)
        variables[name] = value;
    for (const auto& name : options.unset)
        variables.erase(name);
    std::vector<std::string> result;
    for (const auto& [name, value] : variables)
        result.push_back(name + "=" + value);
    return result;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// How long a turn of input waits for its answer before the next is given.
constexpr int AnswerWaitMilliseconds = 60'000;

std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Feeds the turns of input, each once the one before has been answered, and
// drains both outputs together, so that neither side blocks.
void Exchange(int input, std::vector<std::string> turns, int out, std::string& outText, int err,
              std::string& errText, std::size_t& unanswered) {
    std::size_t turn = 0;
    std::size_t written = 0;
    // While a written turn waits for its answer: the lines out before it.
    std::optional<std::size_t> awaiting;
    std::vector<pollfd> fds;
    for (;;) {
        if (awaiting && LineCount(outText) > *awaiting)
            awaiting.reset();
        if (input >= 0 && !awaiting && turn == turns.size()) {
            ::close(input);
            input = -1;
        }
        fds.clear();
        if (input >= 0 && !awaiting)
            fds.push_back({input, POLLOUT, 0});
        if (out >= 0)
            fds.push_back({out, POLLIN, 0});
        if (err >= 0)
            fds.push_back({err, POLLIN, 0});
        if (fds.empty()) {
            if (input >= 0)
                ::close(input);
            return;
        }
        const int ready = ::poll(fds.data(), fds.size(), awaiting ? AnswerWaitMilliseconds : -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            Fail("poll");
        }
        if (ready == 0) {
            ++unanswered;
            awaiting.reset();
            continue;
        }
        for (const pollfd& entry : fds) {
            if (!entry.revents)
                continue;
            if (entry.fd == input) {
                const std::string& text = turns[turn];
                const ssize_t n = written < text.size()
                                      ? ::write(input, text.data() + written, text.size() - written)
                                      : 0;
                if (n > 0)
                    written += static_cast<std::size_t>(n);
                if (n < 0) {
                    ::close(input);
                    input = -1;
                } else if (written == text.size()) {
                    ++turn;
                    written = 0;
                    // The last turn of a plain input needs no answer.
                    if (turns.size() > 1)
                        awaiting = LineCount(outText);
                }
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(entry.fd, buffer, sizeof buffer);
            std::string& target = entry.fd == out ? outText : errText;
            if (n > 0) {
                target.append(buffer, static_cast<std::size_t>(n));
            } else {
                // End of file, or EIO once a terminal's last writer is gone.
                (entry.fd == out ? out : err) = -1;
            }
        }
    }
}

} // namespace

ProcessOptions ProcessOptions::with(const std::string& name, const std::string& value) const {
    ProcessOptions result = *this;
    result.environment[name] = value;
    return result;
}

ProcessOptions ProcessOptions::without(const std::string& name) const {
    ProcessOptions result = *this;
    result.unset.push_back(name);
    return result;
}

ProcessOptions ProcessOptions::withInput(std::string text) const {
    ProcessOptions result = *this;
    result.input = std::move(text);
    return result;
}

ProcessOptions ProcessOptions::withInputInTurns(std::vector<std::string> given) const {
    ProcessOptions result = *this;
    result.turns = std::move(given);
    return result;
}

ProcessOptions ProcessOptions::withErrorOnTerminal() const {
    ProcessOptions result = *this;
    result.errorOnTerminal = true;
    return result;
}

ProcessOptions ProcessOptions::withOutputInto(std::filesystem::path file) const {
    ProcessOptions result = *this;
    result.outputFile = std::move(file);
    return result;
}

ProcessOptions ProcessOptions::runningInstead(std::filesystem::path program) const {
    ProcessOptions result = *this;
    result.executable = std::move(program);
    return result;
}

ProcessOptions ProcessOptions::asUnprivilegedUser() const {
    ProcessOptions result = *this;
    result.unprivileged = true;
    return result;
}

std::filesystem::path OrvanePath() {
    return ORVANE_EXECUTABLE;
}

ProcessResult RunOrvane(const std::vector<std::string>& arguments, const ProcessOptions& options) {
    Pipe input = MakePipe(), output = MakePipe(), error = MakePipe();
    Fd terminal, terminalSide;
    if (options.errorOnTerminal) {
        int master = -1, slave = -1;
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
            Fail("openpty");
        terminal = Fd(master);
        terminalSide = Fd(slave);
    }
    Fd outputFile;
    if (options.outputFile) {
        outputFile = Fd(::open(options.outputFile->c_str(), O_WRONLY | O_CLOEXEC));
        if (outputFile.get() < 0)
            Fail("open " + options.outputFile->string());
    }

    // A child that exits without reading its input must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.read.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(
        &actions, options.outputFile ? outputFile.get() : output.write.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(
        &actions, options.errorOnTerminal ? terminalSide.get() : error.write.get(), STDERR_FILENO);

    std::string program = options.executable.value_or(OrvanePath()).string();
    std::vector<std::string> argumentTexts{program};
    if (options.unprivileged && ::geteuid() == 0) {
        argumentTexts.insert(argumentTexts.begin(),
                             {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"});
        program = SetprivPath;
    }
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = ChildEnvironment(options);
    const auto argv = Pointers(argumentTexts);
    const auto envp = Pointers(environmentTexts);

    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        errno = spawned;
        Fail("posix_spawn " + program);
    }
    input.read.reset();
    output.write.reset();
    error.write.reset();
    terminalSide.reset();
    outputFile.reset();

    ProcessResult result;
    const int errorSource = options.errorOnTerminal ? terminal.get() : error.read.get();
    // Exchange closes the input once it is written, so that the child sees its end.
    Exchange(input.write.detach(),
             options.turns.empty() ? std::vector<std::string>{options.input} : options.turns,
             options.outputFile ? -1 : output.read.get(), result.out, errorSource, result.err,
             result.unansweredTurns);

    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            Fail("waitpid");
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace orv::testing
