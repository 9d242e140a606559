// A subcommand: what it accepts, its help text and the routine that runs it.
// main parses the command line against the description and reports what the
// routine throws.
#pragma once

#include "arguments.h"
#include "exit_status.h"

#include <span>
#include <string_view>

namespace orv::cli {

struct Command {
    std::string_view name;
    std::string_view usage;   // the synopsis after "orvane "
    std::string_view summary; // one line for the overview
    std::string_view details; // the rest of its --help
    std::span<const OptionRule> options;
    OperandRule operands;
    ExitStatus (*run)(const ParsedArguments& arguments);
};

extern const Command DescribeCommand;
extern const Command FormatCommand;
extern const Command ChooseCommand;
extern const Command BitratesCommand;
extern const Command ProfilesCommand;
extern const Command RegisterCommand;
extern const Command UnregisterCommand;

} // namespace orv::cli
