#include "arguments.h"

#include "exit_status.h"

#include <algorithm>

namespace orv::cli {

bool ParsedArguments::has(std::string_view option) const {
    return options_.contains(option);
}

std::optional<std::string> ParsedArguments::value(std::string_view option) const {
    const auto found = options_.find(option);
    if (found == options_.end())
        return std::nullopt;
    return found->second;
}

namespace {

bool IsOption(std::string_view argument) {
    return argument.size() > 1 && argument.front() == '-';
}

const OptionRule& FindOption(std::span<const OptionRule> options, std::string_view argument,
                             std::string_view name) {
    const auto found = std::ranges::find(options, name, &OptionRule::name);
    if (found == options.end())
        throw UsageError("unknown option '" + std::string(argument) + "'");
    return *found;
}

} // namespace

ParsedArguments ParseArguments(std::span<const std::string> arguments,
                               std::span<const OptionRule> options, OperandRule operands) {
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !IsOption(argument)) {
            parsed.operands_.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!argument.starts_with("--"))
            throw UsageError("unknown option '" + argument + "'");
        const std::string_view body = std::string_view(argument).substr(2);
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const OptionRule& option = FindOption(options, argument, name);
        if (parsed.options_.contains(name))
            throw UsageError("option '--" + std::string(name) + "' given twice");
        std::string value;
        if (!option.takesValue) {
            if (equals != std::string_view::npos)
                throw UsageError("option '--" + std::string(name) + "' takes no value");
        } else if (equals != std::string_view::npos) {
            value = body.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            throw UsageError("option '--" + std::string(name) + "' needs a value");
        }
        parsed.options_.emplace(name, std::move(value));
    }
    if (parsed.operands_.size() < operands.minimum)
        throw UsageError("missing operand; expected " + std::string(operands.synopsis));
    if (parsed.operands_.size() > operands.maximum)
        throw UsageError("unexpected operand '" + parsed.operands_[operands.maximum] + "'");
    return parsed;
}

bool AsksForHelp(std::span<const std::string> arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--")
            return false;
        if (argument == "--help" || argument == "-h")
            return true;
    }
    return false;
}

} // namespace orv::cli
