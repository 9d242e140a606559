// A subcommand's command line: its options ("--name", "--name VALUE" or
// "--name=VALUE"), then its operands. "--" ends the options; "-" is an
// operand. Anything the subcommand does not accept is a UsageError.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv::cli {

struct OptionRule {
    std::string_view name; // without the leading "--"
    bool takesValue;
};

struct OperandRule {
    std::string_view synopsis; // for messages, for example "TYPE RATE CHANNELS"
    std::size_t minimum;
    std::size_t maximum;
};

class ParsedArguments {
public:
    bool has(std::string_view option) const;
    std::optional<std::string> value(std::string_view option) const;
    const std::vector<std::string>& operands() const { return operands_; }

private:
    friend ParsedArguments ParseArguments(std::span<const std::string>, std::span<const OptionRule>,
                                          OperandRule);
    std::map<std::string, std::string, std::less<>> options_;
    std::vector<std::string> operands_;
};

ParsedArguments ParseArguments(std::span<const std::string> arguments,
                               std::span<const OptionRule> options, OperandRule operands);

// Whether "--help" or "-h" stands among the options.
bool AsksForHelp(std::span<const std::string> arguments);

} // namespace orv::cli
