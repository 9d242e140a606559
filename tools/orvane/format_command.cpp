// orvane format: what the component makes of serialisation texts.
#include "command.h"
#include "error_text.h"
#include "format_report.h"
#include "host_runtime.h"
#include "input_lines.h"
#include "json.h"
#include "orvcom/text.h"
#include "serialisation_remarks.h"

#include <algorithm>
#include <iostream>

namespace orv::cli {

namespace {

constexpr OptionRule Options[] = {{"strict", false}, {"json", false}};

struct TextResult {
    std::optional<FormatReport> report;
    std::vector<std::string> remarks;
    std::string problem; // why there is no report
    ExitStatus status;
};

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : "; ") + part;
    return joined;
}

// What a strict text may not leave: a value the component cannot compute,
// each reason said once.
void RemarkUnavailable(std::vector<std::string>& remarks, const FormatReport& report) {
    const auto& description = report.description;
    const auto& bytes = report.bytesPerSecond;
    if (!description.value && !bytes.value && description.problem == bytes.problem) {
        remarks.push_back("the component can neither describe it nor give its byte rate: " +
                          description.problem);
        return;
    }
    if (!description.value)
        remarks.push_back("the component cannot describe it: " + description.problem);
    if (!bytes.value)
        remarks.push_back("the component gives it no byte rate: " + bytes.problem);
}

TextResult Convert(const std::string& text, bool strict) {
    const ExitStatus refused = strict ? ExitStatus::BadUsage : ExitStatus::Declined;
    const auto format = CreateAudioFormat();
    if (const auto problem = WriteSerialisation(*format, text))
        return {.report = std::nullopt, .remarks = {}, .problem = *problem, .status = refused};
    FormatReport report = ReportOf(*format);
    std::vector<std::string> remarks = SerialisationRemarks(text, report);
    if (!strict)
        return {.report = report, .remarks = remarks, .problem = {}, .status = ExitStatus::Success};
    RemarkUnavailable(remarks, report);
    if (remarks.empty())
        return {.report = report, .remarks = {}, .problem = {}, .status = ExitStatus::Success};
    return {.report = std::nullopt,
            .remarks = {},
            .problem = "the text is not strict: " + Joined(remarks),
            .status = refused};
}

void PrintJson(const std::string& text, const TextResult& result) {
    JsonObject json;
    json.add("text", orv::com::PathToUtf16(text));
    if (!result.report) {
        json.add("error", orv::com::PathToUtf16(result.problem));
    } else {
        AddReport(json, *result.report);
        std::vector<std::u16string> remarks;
        for (const std::string& remark : result.remarks)
            remarks.push_back(orv::com::PathToUtf16(remark));
        json.add("remarks", remarks);
    }
    std::cout << json.text() << '\n';
}

ExitStatus Run(const ParsedArguments& arguments) {
    const bool strict = arguments.has("strict");
    const bool json = arguments.has("json");
    const std::string& operand = arguments.operands().front();
    if (operand != "-") {
        // One text: a refusal under --strict is bad usage of the operand.
        const TextResult result = Convert(operand, strict);
        if (result.status == ExitStatus::BadUsage && !json)
            throw UsageError(result.problem);
        for (const std::string& remark : result.remarks)
            Complain("orvane format", remark);
        if (!result.report)
            Complain("orvane format", result.problem);
        if (json)
            PrintJson(operand, result);
        else if (result.report)
            PrintReport(std::cout, *result.report, "");
        return result.status;
    }
    // A text a line, each answered as it is read; a line's messages name it.
    InputLines input;
    ExitStatus status = ExitStatus::Success;
    bool printedBlock = false;
    for (std::size_t line = 1;; ++line) {
        const auto text = input.next();
        if (!text)
            break;
        const TextResult result = Convert(*text, strict);
        const std::string where = "line " + std::to_string(line) + ": ";
        for (const std::string& remark : result.remarks)
            Complain("orvane format", where + remark);
        if (!result.report)
            Complain("orvane format", where + result.problem);
        status = std::max(status, result.status);
        if (json) {
            PrintJson(*text, result);
        } else if (result.report) {
            std::cout << (printedBlock ? "\n" : "");
            PrintReport(std::cout, *result.report, "");
            printedBlock = true;
        }
    }
    return status;
}

} // namespace

const Command FormatCommand{
    .name = "format",
    .usage = "format [--strict] [--json] TEXT",
    .summary = "what a serialisation text stands for",
    .details = "Writes TEXT to a new object's Serialisation and prints the description,\n"
               "the text as the component writes it back, and the bytes per second.\n"
               "TEXT \"-\" reads one text per line from standard input, each answered as\n"
               "soon as it is read, with a blank line between the answers; messages about\n"
               "a line begin with its number.\n"
               "\n"
               "The component reads any text: it ignores keys it does not know, takes\n"
               "a type word it does not know (they are WAV, MP3, OGG, WMA and MP2) as no\n"
               "type, and reads a value as the number it begins with in any form it\n"
               "knows (\"44,100\" as 44, \"&H10\" as 16), or as 0. format says so on\n"
               "standard error, one line each, and prints the result all the same. A\n"
               "text the component refuses (a number too large) is reported with the key\n"
               "and value it stumbled on, and ends with exit status 1.\n"
               "\n"
               "Options:\n"
               "  --strict   take only texts that say what they mean: known keys, a known\n"
               "             type word, plain decimal numbers, and a format the component\n"
               "             can describe and give a byte rate; any other text fails with\n"
               "             exit status 2 instead, printing nothing else\n"
               "  --json     one JSON object per text, with the members text, description,\n"
               "             serialisation, bytesPerSecond, formatType, sampleRate,\n"
               "             channels, bitRate, wavFormatTag, wmaProfile, bitsPerSample\n"
               "             and remarks (the messages above, as a list); a text that is\n"
               "             refused has the members text and error\n",
    .options = Options,
    .operands = {"TEXT", 1, 1},
    .run = Run,
};

} // namespace orv::cli
