// scripts/demo in a copy of the project whose package installer and cmake are
// stand-ins, and whose release orvane is the one under test: what a new user
// sees of each step, of a failing build, and of every bundled sample.
#include "fixtures/audio_fixtures.h"
#include "host_fixture.h"

#include <cstdlib>
#include <fstream>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

void WriteScript(const fs::path& file, const std::string& body) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\n" << body;
    fs::permissions(file, fs::perms::owner_all);
}

class Demo : public UnregisteredHost {
protected:
    void SetUp() override {
        const fs::path root = scratch() / "project";
        demo_ = root / "scripts" / "demo";
        fs::create_directories(demo_.parent_path());
        fs::copy_file(DEMO_SCRIPT, demo_);
        WriteScript(root / "scripts" / "install-deps", "exit 0\n");
        fs::create_directories(root / "tests");
        fs::create_directory_symlink(FixturesFolder(), root / "tests" / "fixtures");
        fs::create_directories(root / "build" / "release" / "bin");
        fs::create_symlink(OrvanePath(), root / "build" / "release" / "bin" / "orvane");
        // The build prints as ninja does, and fails as a compiler does when asked.
        WriteScript(scratch() / "bin" / "cmake",
                    "if [ \"$1\" = --build ]; then\n"
                    "  echo '[1/2] Building CXX object main.cpp.o'\n"
                    "  if [ -n \"$DEMO_BUILD_FAILS\" ]; then\n"
                    "    echo 'main.cpp:3:1: error: expected unqualified-id' >&2\n"
                    "    exit 1\n"
                    "  fi\n"
                    "  echo '[2/2] Linking CXX executable orvane'\n"
                    "fi\n");
    }

    ProcessResult run(const ProcessOptions& options = {}) const {
        return RunOrvane({}, options.runningInstead(demo_).with(
                                 "PATH", (scratch() / "bin").string() + ":" + std::getenv("PATH")));
    }

private:
    fs::path demo_;
};

TEST_F(Demo, ShowsEachStepAndDescribesEverySample) {
    const ProcessResult result = run();
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    for (const char* shown : {"demo: building", "[1/2] Building CXX object main.cpp.o",
                              "demo: registering", "demo: describing the bundled samples"})
        EXPECT_NE(result.err.find(shown), std::string::npos) << shown << "\n" << result.err;
    EXPECT_NE(result.out.find("Registered "), std::string::npos) << result.out;
    for (const auto& stream : ExpectedStreams())
        EXPECT_NE(result.out.find("tests/fixtures/" + stream.file + "\n  Description:"),
                  std::string::npos)
            << stream.file;
}

TEST_F(Demo, AFailingBuildShowsTheCompilersErrorAndStops) {
    const ProcessResult result = run(ProcessOptions().with("DEMO_BUILD_FAILS", "1"));
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("main.cpp:3:1: error: expected unqualified-id"), std::string::npos)
        << result.err;
    EXPECT_TRUE(result.err.ends_with("demo: the build failed\n")) << result.err;
    EXPECT_EQ(result.out.find("Registered "), std::string::npos) << result.out;
}

} // namespace
} // namespace orv::testing
