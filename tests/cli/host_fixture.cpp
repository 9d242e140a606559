#include "host_fixture.h"

namespace orv::testing {

std::map<std::string, std::string> ReportFields(const std::string& text) {
    std::map<std::string, std::string> fields;
    for (const std::string& line : Lines(text)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const auto label = line.substr(0, colon);
        const auto value = line.find_first_not_of(' ', colon + 1);
        fields[label.substr(label.find_first_not_of(' '))] =
            value == std::string::npos ? "" : line.substr(value);
    }
    return fields;
}

::testing::AssertionResult FailedWithOneLine(const ProcessResult& result, int exitStatus) {
    if (result.exitStatus != exitStatus)
        return ::testing::AssertionFailure() << "exit status " << result.exitStatus << ", expected "
                                             << exitStatus << "; stderr: " << result.err;
    if (!result.out.empty())
        return ::testing::AssertionFailure() << "standard output: " << result.out;
    if (Lines(result.err).size() != 1 || !result.err.ends_with('\n') ||
        !result.err.starts_with("orvane"))
        return ::testing::AssertionFailure() << "not one orvane line on stderr: " << result.err;
    return ::testing::AssertionSuccess();
}

} // namespace orv::testing
