// orvane profiles: the profiles as the chooser lists them, built-in or from
// a profile file.
#include "host_fixture.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "outside/wma_profile_component.h"

#include <filesystem>
#include <fstream>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

const fs::path ListingRuleFile = fs::path(CLI_TEST_DATA) / "listing_rule.prx";

TEST_F(RegisteredHost, ProfileFileListsTheNamesAsTheChooserDoes) {
    const ProcessResult result = RunOrvane({"profiles", "--prx", ListingRuleFile.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Video profiles (by name, in any case) are left out; their numbers stay
    // with the profile file's numbering. Tabs and line breaks in a name show
    // as spaces, so that each profile is one line of number, tab, name.
    EXPECT_EQ(Lines(result.out), (std::vector<std::string>{
                                     "1\tDial-up Modems",
                                     "3\tMusic Audio For Cars",
                                     "5\tÉcole D'été Late Night",
                                     "6\tLoops",
                                     "7\tNight Shift  Talk",
                                 }));
}

// The built-in profiles: every profile whose name has no "video" in it, in
// the component's numbering.
TEST_F(RegisteredHost, BuiltInProfilesAreTheAudioProfiles) {
    std::vector<std::string> expectedNumbers;
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    {
        CLSID clsid{};
        com::ThrowIfFailed(CLSIDFromProgID(ProgID_WmaProfileComponent, &clsid));
        com::ComPtr<IWmaProfileComponent> profiles;
        com::ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_IWmaProfileComponent, profiles.put_void()));
        LONG count = 0;
        com::ThrowIfFailed(profiles->get_ProfileCount(&count));
        for (LONG number = 1; number <= count; ++number) {
            com::ThrowIfFailed(profiles->SelectProfile(number));
            com::Bstr name;
            com::ThrowIfFailed(profiles->get_ProfileName(name.put()));
            if (com::AsciiLowered(com::Utf16ToUtf8(name.view())).find("video") == std::string::npos)
                expectedNumbers.push_back(std::to_string(number));
        }
    }
    CoUninitialize();

    const ProcessResult result = RunOrvane({"profiles"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    std::vector<std::string> numbers;
    for (const std::string& line : Lines(result.out)) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        EXPECT_FALSE(line.substr(tab + 1).empty()) << line;
        EXPECT_EQ(line.find("Audio for "), std::string::npos) << line;
        numbers.push_back(line.substr(0, tab));
    }
    EXPECT_EQ(numbers, expectedNumbers);
    EXPECT_FALSE(numbers.empty());
}

struct BadProfileFile {
    const char* name;
    std::string (*path)(const fs::path& scratch);
};
void PrintTo(const BadProfileFile& c, std::ostream* out) {
    *out << c.name;
}

class UnusableProfileFile : public RegisteredHost,
                            public ::testing::WithParamInterface<BadProfileFile> {};

TEST_P(UnusableProfileFile, IsOneClearError) {
    const std::string path = GetParam().path(scratch());
    const ProcessResult result = RunOrvane({"profiles", "--prx", path});
    // A file that cannot be read, as describe's: status 1, not a component failure.
    ASSERT_TRUE(FailedWithOneLine(result, 1));
    EXPECT_TRUE(result.err.starts_with("orvane profiles: cannot load the profile file " + path))
        << result.err;
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableProfileFile,
                         ::testing::Values(BadProfileFile{"Missing",
                                                          [](const fs::path& s) {
                                                              return (s / "none.prx").string();
                                                          }},
                                           BadProfileFile{"NotAProfileFile",
                                                          [](const fs::path& s) {
                                                              std::ofstream(s / "text.prx")
                                                                  << "no profiles here\n";
                                                              return (s / "text.prx").string();
                                                          }}),
                         CaseName());

} // namespace
} // namespace orv::testing
