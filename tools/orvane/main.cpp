// orvane: a command-line host of CAudioFormat. main finds the subcommand,
// parses its arguments, runs it inside the thread's apartment and turns
// whatever stops it into one line on standard error and an exit status.
#include "command.h"
#include "error_text.h"
#include "host_runtime.h"
#include "orvcom/com_error.h"

#include <iostream>
#include <span>
#include <string>
#include <vector>

namespace orv::cli {

namespace {

constexpr const Command* Commands[] = {
    &DescribeCommand, &FormatCommand,   &ChooseCommand,     &BitratesCommand,
    &ProfilesCommand, &RegisterCommand, &UnregisterCommand,
};

constexpr std::string_view ExitStatusHelp =
    "Exit status:\n"
    "  0  success\n"
    "  1  cancelled or not answered in time, a file or text that could not be\n"
    "     read, or nothing to list\n"
    "  2  bad usage, or a text that --strict refuses\n"
    "  3  a class is not registered (run `orvane register`), or a component failed\n";

void PrintOverview(std::ostream& out) {
    out << "orvane " ORVANE_VERSION ": a command-line host of Orvane.CAudioFormat\n"
           "\n"
           "Usage: orvane COMMAND [ARGUMENTS]\n"
           "       orvane --help [COMMAND] | --version\n"
           "\n"
           "Commands:\n";
    for (const Command* command : Commands)
        out << "  " << command->usage << "\n      " << command->summary << '\n';
    out << "\n\"orvane COMMAND --help\" tells more about each.\n\n" << ExitStatusHelp;
}

void PrintHelp(const Command& command) {
    std::cout << "orvane " << command.name << ": " << command.summary << "\n\nUsage: orvane "
              << command.usage << "\n\n"
              << command.details << '\n'
              << ExitStatusHelp;
}

const Command& FindCommand(const std::string& name) {
    for (const Command* command : Commands)
        if (command->name == name)
            return *command;
    throw UsageError("unknown command '" + name + "'");
}

ExitStatus Run(std::span<const std::string> arguments, std::string& context) {
    if (arguments.empty())
        throw UsageError("no command given");
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h" || first == "help") {
        if (arguments.size() > 1)
            PrintHelp(FindCommand(arguments[1]));
        else
            PrintOverview(std::cout);
        return ExitStatus::Success;
    }
    if (first == "--version") {
        std::cout << "orvane " ORVANE_VERSION "\n";
        return ExitStatus::Success;
    }
    const Command& command = FindCommand(first);
    context = "orvane " + std::string(command.name);
    const auto rest = arguments.subspan(1);
    if (AsksForHelp(rest)) {
        PrintHelp(command);
        return ExitStatus::Success;
    }
    const ParsedArguments parsed = ParseArguments(rest, command.options, command.operands);
    const Apartment apartment;
    return command.run(parsed);
}

int Main(std::span<const std::string> arguments) {
    std::string context = "orvane";
    ExitStatus status = ExitStatus::Success;
    try {
        status = Run(arguments, context);
    } catch (const UsageError& error) {
        Complain(context, std::string(error.what()) + " (see " + context + " --help)");
        status = error.status();
    } catch (const CliError& error) {
        Complain(context, error.what());
        status = error.status();
    } catch (const orv::com::ComError& error) {
        Complain(context, ErrorText(error));
        status = ExitStatus::ComponentFailure;
    } catch (const std::exception& error) {
        Complain(context, error.what());
        status = ExitStatus::ComponentFailure;
    }
    // Output that never reached its file is a failure, not a success.
    if (!std::cout.flush()) {
        Complain(context, "cannot write to standard output");
        status = ExitStatus::ComponentFailure;
    }
    return static_cast<int>(status);
}

} // namespace

} // namespace orv::cli

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return orv::cli::Main(arguments);
}
