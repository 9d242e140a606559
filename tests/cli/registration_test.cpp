// register and unregister, where they find the modules, and what every
// command says while the classes are not registered.
#include "fixtures/audio_fixtures.h"
#include "host_fixture.h"
#include "orvcom/registry.h"

#include <filesystem>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(UnregisteredHost, RegisterNamesBothModulesAndTheRegistry) {
    const ProcessResult result = RunOrvane({"register"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // The sandbox's XDG_DATA_HOME holds for this process too.
    EXPECT_EQ(Lines(result.out),
              (std::vector<std::string>{"Registered " + fs::canonical(LibraryPath()).string(),
                                        "Registered " + fs::canonical(ProvidersPath()).string(),
                                        "Registry: " + com::registry::FilePath().string()}));
    EXPECT_TRUE(fs::exists(com::registry::FilePath()));
    EXPECT_EQ(RunOrvane({"format", "FormatType=WAV"}).exitStatus, 0);
}

TEST_F(RegisteredHost, UnregisterRemovesTheClasses) {
    const ProcessResult result = RunOrvane({"unregister"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(Lines(result.out).front(), "Unregistered " + fs::canonical(LibraryPath()).string());
    EXPECT_TRUE(FailedWithOneLine(RunOrvane({"format", "FormatType=WAV"}), 3));
    EXPECT_TRUE(FailedWithOneLine(RunOrvane({"profiles"}), 3));
}

struct UnregisteredCase {
    std::vector<std::string> arguments;
    std::string progId;
};
void PrintTo(const UnregisteredCase& c, std::ostream* out) {
    *out << c.progId;
}

class CommandWithoutRegistration : public UnregisteredHost,
                                   public ::testing::WithParamInterface<UnregisteredCase> {};

TEST_P(CommandWithoutRegistration, SaysWhatToRun) {
    std::vector<std::string> arguments = GetParam().arguments;
    if (arguments.front() == "describe")
        arguments.push_back((FixturesFolder() / "pcm-8000-mono.wav").string());
    const ProcessResult result = RunOrvane(arguments);
    ASSERT_TRUE(FailedWithOneLine(result, 3));
    EXPECT_EQ(result.err, "orvane " + arguments.front() + ": " + GetParam().progId +
                              " is not registered; run `orvane register`\n");
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommandThatCreatesObjects, CommandWithoutRegistration,
    ::testing::Values(UnregisteredCase{{"describe"}, "Orvane.CAudioFormat"},
                      UnregisteredCase{{"describe", "--json"}, "Orvane.CAudioFormat"},
                      UnregisteredCase{{"format", "FormatType=WAV"}, "Orvane.CAudioFormat"},
                      UnregisteredCase{{"choose"}, "Orvane.CAudioFormat"},
                      UnregisteredCase{{"bitrates", "mp3", "44100", "2"},
                                       "Orvane.AudioCodecComponent"},
                      UnregisteredCase{{"profiles"}, "Orvane.WmaProfileComponent"}));

TEST_F(UnregisteredHost, RegisterWithAMissingModuleChangesNothing) {
    const ProcessResult result =
        RunOrvane({"register", "--providers", (scratch() / "missing.so").string()});
    ASSERT_TRUE(FailedWithOneLine(result, 2));
    EXPECT_NE(result.err.find("missing.so"), std::string::npos) << result.err;
    EXPECT_TRUE(FailedWithOneLine(RunOrvane({"format", "FormatType=WAV"}), 3))
        << "the library was registered although the providers were missing";
}

// A module in the other's place would register classes twice and leave
// Orvane.CAudioFormat (or the providers) unregistered while saying it worked.
TEST_F(UnregisteredHost, RegisterRefusesTheOneModuleInTheOthersPlace) {
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const Case cases[] = {
        {{"register", "--library", ProvidersPath().string()},
         fs::canonical(ProvidersPath()).string() +
             " is not the library: it serves no Orvane.CAudioFormat; --library names " +
             LibraryPath().filename().string()},
        {{"register", "--providers", LibraryPath().string()},
         fs::canonical(LibraryPath()).string() +
             " is not the providers: it serves no Orvane.AudioCodecComponent; --providers names " +
             ProvidersPath().filename().string()},
    };
    for (const Case& c : cases) {
        const ProcessResult result = RunOrvane(c.arguments);
        ASSERT_TRUE(FailedWithOneLine(result, 2));
        EXPECT_EQ(result.err, "orvane register: " + c.reason + " (see orvane register --help)\n");
        EXPECT_FALSE(fs::exists(com::registry::FilePath())) << "something was registered";
    }
}

TEST_F(UnregisteredHost, RegisterRefusesAFileThatIsNoModule) {
    const fs::path notAModule = FixturesFolder() / "pcm-8000-mono.wav";
    const ProcessResult result = RunOrvane({"register", "--library", notAModule.string()});
    ASSERT_TRUE(FailedWithOneLine(result, 3));
    EXPECT_NE(result.err.find("cannot load"), std::string::npos) << result.err;
}

TEST_F(UnregisteredHost, RegisterTakesTheModulesItIsGiven) {
    // A relative path is registered as the absolute path it stands for.
    const fs::path copy = scratch() / "copy of the library.so";
    fs::copy_file(LibraryPath(), copy);
    const fs::path relative = fs::relative(copy);
    const ProcessResult result = RunOrvane({"register", "--library", relative.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(Lines(result.out).front(), "Registered " + fs::canonical(copy).string());
    fs::remove(copy);
    EXPECT_TRUE(FailedWithOneLine(RunOrvane({"format", "FormatType=WAV"}), 3))
        << "the class still works after its registered module was removed";
}

// An orvane outside the build tree, as installed, finds the modules in its
// own layout and never falls back on the build tree.
struct Layout {
    const char* name;
    const char* libraryFolder; // relative to the folder of the executable; null for none
};
void PrintTo(const Layout& c, std::ostream* out) {
    *out << c.name;
}

class InstalledLayout : public UnregisteredHost, public ::testing::WithParamInterface<Layout> {};

TEST_P(InstalledLayout, FindsTheModulesBesideTheExecutable) {
    const fs::path bin = scratch() / "prefix" / "bin";
    fs::create_directories(bin);
    const fs::path executable = bin / "orvane";
    fs::copy_file(OrvanePath(), executable);
    fs::path libraries;
    if (GetParam().libraryFolder) {
        libraries = fs::weakly_canonical(bin / GetParam().libraryFolder);
        fs::create_directories(libraries);
        fs::copy_file(LibraryPath(), libraries / LibraryPath().filename());
        fs::copy_file(ProvidersPath(), libraries / ProvidersPath().filename());
    }
    // The copy's RUNPATH is the installed one, $ORIGIN-relative: the platform
    // runtime comes from the search path, as for a package in another prefix.
    const ProcessResult result = RunOrvane(
        {"register"}, ProcessOptions()
                          .runningInstead(executable)
                          .with("LD_LIBRARY_PATH",
                                fs::path(ORVANE_TEST_PLATFORM_LIBRARY).parent_path().string()));
    if (!GetParam().libraryFolder) {
        ASSERT_TRUE(FailedWithOneLine(result, 3));
        EXPECT_NE(result.err.find("--library"), std::string::npos) << result.err;
        return;
    }
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(Lines(result.out).at(0),
              "Registered " + (libraries / LibraryPath().filename()).string());
    EXPECT_EQ(Lines(result.out).at(1),
              "Registered " + (libraries / ProvidersPath().filename()).string());
}

INSTANTIATE_TEST_SUITE_P(Layouts, InstalledLayout,
                         ::testing::Values(Layout{"LibraryFolder", ORVANE_RELATIVE_LIBDIR},
                                           Layout{"SameFolder", "."}, Layout{"NoModules", nullptr}),
                         CaseName());

} // namespace
} // namespace orv::testing
