// orvane describe: the format of each audio file, as ReadFromAudioFile takes it.
#include "command.h"
#include "error_text.h"
#include "file_system_reason.h"
#include "format_report.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "progress.h"
#include "registered_classes.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace orv::cli {

namespace {

using orv::com::PathToUtf16;

constexpr OptionRule Options[] = {{"json", false}};

struct FileResult {
    std::optional<FormatReport> report;
    std::string problem;
    ExitStatus status;
};

// A new object for every file, so that nothing of one file's format stays
// behind in the next one's.
FileResult Describe(const std::string& file) {
    try {
        const auto format = CreateAudioFormat();
        VARIANT_BOOL read = VARIANT_FALSE;
        orv::com::ThrowIfFailed(
            format->ReadFromAudioFile(orv::com::Bstr(PathToUtf16(file)).get(), &read));
        if (!read)
            return {.report = std::nullopt,
                    .problem =
                        "cannot read " + file + ": " +
                        FileSystemReason(file).value_or("not an audio file that can be read"),
                    .status = ExitStatus::Declined};
        FormatReport report = ReportOf(*format);
        FillInFromTheFile(report);
        return {.report = report, .problem = {}, .status = ExitStatus::Success};
    } catch (const orv::com::ComError& error) {
        return {.report = std::nullopt,
                .problem = file + ": " + ErrorText(error),
                .status = ExitStatus::ComponentFailure};
    }
}

// The operands, "-" standing for the names on standard input, one a line
// (a line end of "\r\n" counts as one; empty lines name nothing).
std::vector<std::string> FileNames(const std::vector<std::string>& operands) {
    std::vector<std::string> files;
    for (const std::string& operand : operands) {
        if (operand != "-") {
            files.push_back(operand);
            continue;
        }
        for (std::string line; std::getline(std::cin, line);) {
            if (line.ends_with('\r'))
                line.pop_back();
            if (!line.empty())
                files.push_back(line);
        }
    }
    return files;
}

ExitStatus Run(const ParsedArguments& arguments) {
    const bool json = arguments.has("json");
    const std::vector<std::string> files = FileNames(arguments.operands());
    Progress progress(files.size());
    ExitStatus status = ExitStatus::Success;
    bool printedBlock = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
        progress.show(i, files[i]);
        const FileResult result = Describe(files[i]);
        progress.clear();
        if (!result.report) {
            std::cerr << "orvane describe: " << result.problem << '\n';
            status = std::max(status, result.status);
        } else if (json) {
            std::cout << JsonReport(PathToUtf16(files[i]), *result.report) << '\n';
        } else {
            std::cout << (printedBlock ? "\n" : "") << files[i] << '\n';
            PrintReport(std::cout, *result.report, "  ");
            printedBlock = true;
        }
    }
    return status;
}

} // namespace

const Command DescribeCommand{
    .name = "describe",
    .usage = "describe [--json] FILE...",
    .summary = "the format of audio files",
    .details = "Reads each FILE with ReadFromAudioFile and prints its description, its\n"
               "serialisation text and its bytes per second. Files that cannot be read\n"
               "are reported on standard error; the others are still described. On a\n"
               "terminal, a run over many files shows its progress on standard error.\n"
               "FILE \"-\" reads file names from standard input, one per line (name a\n"
               "file called - as ./-).\n"
               "\n"
               "Options:\n"
               "  --json   one JSON object per line and file, with the members file,\n"
               "           description, serialisation, bytesPerSecond, formatType,\n"
               "           sampleRate, channels, bitRate and wavFormatTag; a value the\n"
               "           component cannot compute is null beside its reason in\n"
               "           descriptionProblem or bytesPerSecondProblem\n"
               "\n"
               "A WMA file carries no profile number, so no profile gives its description\n"
               "and byte rate: they are made from the file's sample rate, channels and bit\n"
               "rate instead, each marked so (in JSON, descriptionNote and\n"
               "bytesPerSecondNote).\n",
    .options = Options,
    .operands = {"FILE...", 1, SIZE_MAX},
    .run = Run,
};

} // namespace orv::cli
