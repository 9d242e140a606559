// What orvane says when the registry or a registered module is broken: the
// file or module by name and what to do, on one line, never a bare status;
// and registration that lands in one update or not at all.
#include "fixtures/audio_fixtures.h"
#include "host_fixture.h"
#include "orvane/orvane.h"
#include "orvcom/registry.h"
#include "orvcom/server_registration.h"
#include "orvcom/text.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <sys/stat.h>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

ProcessResult Describe() {
    return RunOrvane({"describe", (FixturesFolder() / "pcm-8000-mono.wav").string()});
}

std::string RegistryPath() {
    return com::registry::FilePath().string();
}

TEST_F(RegisteredHost, ACorruptRegistryIsNamedWithTheWayOut) {
    const fs::path path = com::registry::FilePath();
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(40);
    file.put('#');
    file.close();
    const ProcessResult result = Describe();
    ASSERT_TRUE(FailedWithOneLine(result, 3));
    EXPECT_THAT(result.err, HasSubstr("registry file " + RegistryPath() + " is corrupt"));
    EXPECT_THAT(result.err, HasSubstr("remove it and run `orvane register`"));
}

TEST_F(UnregisteredHost, ARegistryThatIsAFifoIsRefusedAtOnce) {
    fs::create_directories(com::registry::FilePath().parent_path());
    ASSERT_EQ(mkfifo(RegistryPath().c_str(), 0600), 0);
    for (const auto& result : {Describe(), RunOrvane({"register"})}) {
        ASSERT_TRUE(FailedWithOneLine(result, 3));
        EXPECT_THAT(result.err, HasSubstr(RegistryPath() + " is not a regular file"));
    }
}

// The modules registered from copies in the scratch folder, which the test
// can then take away as an uninstall would.
class CopiedModules : public UnregisteredHost {
protected:
    void SetUp() override {
        fs::copy_file(LibraryPath(), library);
        fs::copy_file(ProvidersPath(), providers);
        const ProcessResult registered = RunOrvane(
            {"register", "--library", library.string(), "--providers", providers.string()});
        ASSERT_EQ(registered.exitStatus, 0) << registered.err;
    }

    const fs::path library = scratch() / "liborvcore1.so";
    const fs::path providers = scratch() / "liborvproviders.so";
};

TEST_F(CopiedModules, ADeletedLibraryIsNamedWithTheWayOut) {
    fs::remove(library);
    const ProcessResult result = Describe();
    ASSERT_TRUE(FailedWithOneLine(result, 3));
    EXPECT_THAT(result.err, HasSubstr("The module " + library.string() + " cannot be loaded"));
    EXPECT_THAT(result.err, HasSubstr("run `orvane register`"));
}

TEST_F(CopiedModules, DeletedProvidersAreNamedWithTheWayOut) {
    fs::remove(providers);
    const ProcessResult result = Describe();
    ASSERT_TRUE(FailedWithOneLine(result, 3));
    EXPECT_THAT(result.err, HasSubstr("Component can't create object"));
    EXPECT_THAT(result.err, HasSubstr("The module " + providers.string() + " cannot be loaded"));
    EXPECT_THAT(result.err, HasSubstr("run `orvane register`"));
}

TEST_F(CopiedModules, ARelativeModulePathIsNamedAndNotLoaded) {
    const std::u16string key = u"CLSID\\" + com::GuidText(CLSID_CAudioFormat) + u"\\InprocServer32";
    com::registry::Write({{key, u"", u"liborvcore1.so"}});
    const ProcessResult result =
        RunOrvane({"describe", (FixturesFolder() / "pcm-8000-mono.wav").string()},
                  ProcessOptions{}.with("LD_LIBRARY_PATH", scratch().string()));
    ASSERT_TRUE(FailedWithOneLine(result, 3));
    EXPECT_THAT(result.err, HasSubstr("\"liborvcore1.so\""));
    EXPECT_THAT(result.err, HasSubstr("is not absolute"));
}

TEST_F(UnregisteredHost, RegistrationThatFailsHalfWayRegistersNothing) {
    // The platform library loads but is no in-process server.
    const ProcessResult result =
        RunOrvane({"register", "--providers", ORVANE_TEST_PLATFORM_LIBRARY});
    ASSERT_TRUE(FailedWithOneLine(result, 3));
    EXPECT_THAT(result.err, HasSubstr("does not export DllGetClassObject"));
    EXPECT_EQ(com::registry::Read(u"Orvane.CAudioFormat\\CLSID"), std::nullopt)
        << "the library was registered without its providers";
    EXPECT_FALSE(fs::exists(com::registry::FilePath()));
}

} // namespace
} // namespace orv::testing
