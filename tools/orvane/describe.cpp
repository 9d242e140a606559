// orvane describe: the format of each audio file, as ReadFromAudioFile takes it.
#include "command.h"
#include "error_text.h"
#include "format_report.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "progress.h"
#include "registered_classes.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

namespace orv::cli {

namespace {

using orv::com::Utf8ToUtf16;

constexpr OptionRule Options[] = {{"json", false}};

// Why ReadFromAudioFile said no, as far as the file system can tell.
std::string WhyUnreadable(const std::string& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        return "no such file";
    if (std::filesystem::is_directory(status))
        return "is a folder";
    return "not an audio file that can be read";
}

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
            format->ReadFromAudioFile(orv::com::Bstr(Utf8ToUtf16(file)).get(), &read));
        if (!read)
            return {.report = std::nullopt,
                    .problem = "cannot read " + file + ": " + WhyUnreadable(file),
                    .status = ExitStatus::Declined};
        return {.report = ReportOf(*format), .problem = {}, .status = ExitStatus::Success};
    } catch (const orv::com::ComError& error) {
        return {.report = std::nullopt,
                .problem = file + ": " + ErrorText(error),
                .status = ExitStatus::ComponentFailure};
    }
}

ExitStatus Run(const ParsedArguments& arguments) {
    const bool json = arguments.has("json");
    const auto& files = arguments.operands();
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
            std::cout << JsonReport(Utf8ToUtf16(files[i]), *result.report) << '\n';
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
               "\n"
               "Options:\n"
               "  --json   one JSON object per line and file, with the members file,\n"
               "           description, serialisation, bytesPerSecond, formatType,\n"
               "           sampleRate, channels, bitRate and wavFormatTag\n",
    .options = Options,
    .operands = {"FILE...", 1, SIZE_MAX},
    .run = Run,
};

} // namespace orv::cli
