// orvane describe: the format of each audio file, as ReadFromAudioFile takes it.
#include "command.h"
#include "error_text.h"
#include "format_report.h"
#include "host_runtime.h"
#include "input_lines.h"
#include "json.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "progress.h"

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
    std::string problem; // why there is no report
    ExitStatus status;
};

// A new object for every file, so that nothing of one file's format stays
// behind in the next one's.
FileResult Describe(AudioFormatMaker& formats, const std::string& file) {
    try {
        const auto format = formats.Create();
        VARIANT_BOOL read = VARIANT_FALSE;
        orv::com::ThrowIfFailed(
            format->ReadFromAudioFile(orv::com::Bstr(PathToUtf16(file)).get(), &read));
        if (!read)
            return {.report = std::nullopt,
                    .problem =
                        FileSystemReason(file).value_or("not an audio file that can be read"),
                    .status = ExitStatus::Declined};
        return {
            .report = ReportOfFile(*format, file), .problem = {}, .status = ExitStatus::Success};
    } catch (const orv::com::ComError& error) {
        return {.report = std::nullopt,
                .problem = ErrorText(error),
                .status = ExitStatus::ComponentFailure};
    }
}

// The operands in their order, "-" standing for the names on standard input,
// one a line, each taken as it is read (empty lines name nothing).
class FileNames {
public:
    explicit FileNames(const std::vector<std::string>& operands) : operands_(operands) {}

    // How many there are, unless standard input gives some.
    std::optional<std::size_t> total() const {
        if (std::ranges::find(operands_, "-") != operands_.end())
            return std::nullopt;
        return operands_.size();
    }

    std::optional<std::string> next() {
        while (next_ < operands_.size()) {
            if (operands_[next_] != "-")
                return operands_[next_++];
            while (const auto line = input_.next())
                if (!line->empty())
                    return line;
            ++next_;
        }
        return std::nullopt;
    }

private:
    const std::vector<std::string>& operands_;
    std::size_t next_ = 0;
    InputLines input_;
};

void PrintJson(const std::string& file, const FileResult& result) {
    JsonObject json;
    json.add("file", PathToUtf16(file));
    if (result.report)
        AddReport(json, *result.report);
    else
        json.add("error", orv::com::PathToUtf16(result.problem));
    std::cout << json.text() << '\n';
}

ExitStatus Run(const ParsedArguments& arguments) {
    const bool json = arguments.has("json");
    FileNames files(arguments.operands());
    AudioFormatMaker formats;
    Progress progress(files.total());
    ExitStatus status = ExitStatus::Success;
    bool printedBlock = false;
    for (std::size_t i = 0;; ++i) {
        const auto file = files.next();
        if (!file)
            break;
        progress.show(i, *file);
        const FileResult result = Describe(formats, *file);
        if (!result.report) {
            progress.clear();
            Complain("orvane describe", result.status == ExitStatus::Declined
                                            ? "cannot read " + *file + ": " + result.problem
                                            : *file + ": " + result.problem);
            status = std::max(status, result.status);
        }
        if (json) {
            PrintJson(*file, result);
        } else if (result.report) {
            std::cout << (printedBlock ? "\n" : "") << Printable(*file) << '\n';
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
               "are reported on standard error; the others are still described. While\n"
               "standard output goes elsewhere, a run over many files shows its progress\n"
               "on a terminal's standard error. FILE \"-\" reads file names from standard\n"
               "input, one per line, each described as soon as it is read (name a file\n"
               "called - as ./-). Control characters of a name print as escapes (\\n, \\t,\n"
               "\\x01); --json keeps every name exactly.\n"
               "\n"
               "Options:\n"
               "  --json   one JSON object per line and file, with the members file,\n"
               "           description, serialisation, bytesPerSecond, formatType,\n"
               "           sampleRate, channels, bitRate, wavFormatTag, wmaProfile and\n"
               "           bitsPerSample; a value the component cannot compute is null\n"
               "           beside its reason in descriptionProblem or bytesPerSecondProblem;\n"
               "           a file that cannot be read has the members file and error\n"
               "\n"
               "The type comes from the name's extension, as the component takes it;\n"
               "where the file holds another type, the description says so (in JSON,\n"
               "formatTypeNote). A WMA file carries no profile number, so no profile gives\n"
               "its description and byte rate: they are made from the file's sample rate,\n"
               "channels and bit rate instead, each marked so (descriptionNote and\n"
               "bytesPerSecondNote). The byte rate of a WAV format is its figure at the\n"
               "format's 16 bits a sample; where the file holds another, it is marked\n"
               "with the file's own bytes a second and, for PCM, bits a sample (in JSON,\n"
               "always, as fileBytesPerSecond and fileBitsPerSample).\n",
    .options = Options,
    .operands = {"FILE...", 1, SIZE_MAX},
    .run = Run,
};

} // namespace orv::cli
