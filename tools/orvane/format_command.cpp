// orvane format: what the component makes of a serialisation text.
#include "command.h"
#include "format_report.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "registered_classes.h"
#include "serialisation_remarks.h"

#include <iostream>
#include <iterator>

namespace orv::cli {

namespace {

// The one line on standard input, without its line end.
std::string ReadStandardInput() {
    std::string text(std::istreambuf_iterator<char>(std::cin), {});
    if (text.ends_with('\n'))
        text.pop_back();
    if (text.ends_with('\r'))
        text.pop_back();
    if (text.find_first_of("\r\n") != std::string::npos)
        throw UsageError("standard input holds more than one line");
    return text;
}

constexpr OptionRule Options[] = {{"strict", false}};

ExitStatus Run(const ParsedArguments& arguments) {
    const std::string& operand = arguments.operands().front();
    const std::string text = operand == "-" ? ReadStandardInput() : operand;
    const std::vector<std::string> remarks = SerialisationRemarks(text);
    if (arguments.has("strict") && !remarks.empty()) {
        std::string joined;
        for (const std::string& remark : remarks)
            joined += (joined.empty() ? "" : "; ") + remark;
        throw UsageError("the text is not strict: " + joined);
    }
    const auto format = CreateAudioFormat();
    orv::com::ThrowIfFailed(
        format->put_Serialisation(orv::com::Bstr(orv::com::PathToUtf16(text)).get()));
    // Said only of a text that was read: a failed read has its one reason.
    for (const std::string& remark : remarks)
        std::cerr << "orvane format: " << remark << '\n';
    PrintReport(std::cout, ReportOf(*format), "");
    return ExitStatus::Success;
}

} // namespace

const Command FormatCommand{
    .name = "format",
    .usage = "format [--strict] TEXT",
    .summary = "what a serialisation text stands for",
    .details = "Writes TEXT to a new object's Serialisation and prints the description,\n"
               "the text as the component writes it back, and the bytes per second.\n"
               "TEXT \"-\" reads the text from standard input (one line).\n"
               "\n"
               "The component reads any text: it ignores keys it does not know, takes\n"
               "a type word it does not know (they are WAV, MP3, OGG, WMA and MP2) as no\n"
               "type, and reads a value without a number as 0. format says so on\n"
               "standard error, one line each, and prints the result all the same.\n"
               "\n"
               "Options:\n"
               "  --strict   fail with exit status 2 instead, printing nothing else\n",
    .options = Options,
    .operands = {"TEXT", 1, 1},
    .run = Run,
};

} // namespace orv::cli
