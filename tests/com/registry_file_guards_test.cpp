// What the registry does with a file or a writer it cannot trust: anything
// but a regular file of registry size is refused without blocking or reading
// it, an encoded NUL is corruption, a held lock is waited on for a bounded
// time, dead writers' temporary files are cleared, and a transaction lands
// as one update.
#include "orvcom/com_error.h"
#include "orvcom/registry.h"
#include "orvcom/text.h"
#include "support/file_bytes.h"
#include "support/registry_file_text.h"
#include "support/registry_sandbox.h"

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace registry = orv::com::registry;
namespace fs = std::filesystem;
using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;
using ::testing::HasSubstr;

struct Failure {
    HRESULT status = S_OK;
    std::string description;
};

Failure FailureOf(const std::function<void()>& action) {
    try {
        action();
        return {};
    } catch (const orv::com::ComError& error) {
        return {error.status(), orv::com::Utf16ToUtf8(error.description())};
    }
}

class RegistryGuards : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(path.parent_path()); }

    orv::testing::RegistrySandbox sandbox;
    const fs::path path = registry::FilePath();
};

// A file that must be refused, made at the registry's path.
struct Unfit {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

void PrintTo(const Unfit& c, std::ostream* out) {
    *out << c.name;
}

class RegistryUnfitFile : public ::testing::TestWithParam<Unfit> {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_P(RegistryUnfitFile, IsRefusedAtOnceNamingTheFile) {
    const fs::path path = registry::FilePath();
    fs::create_directories(path.parent_path());
    GetParam().make(path);
    const auto started = std::chrono::steady_clock::now();
    for (const auto& action :
         std::vector<std::function<void()>>{[] { registry::Read(u"Orvane.CAudioFormat\\CLSID"); },
                                            [] {
                                                registry::Write({{u"New", u"", u"value"}});
                                            },
                                            [] {
                                                registry::RemoveTrees({u"Orvane.CAudioFormat"});
                                            }}) {
        const Failure failure = FailureOf(action);
        EXPECT_EQ(failure.status, REGDB_E_READREGDB);
        EXPECT_THAT(failure.description, HasSubstr(path.string()));
        EXPECT_THAT(failure.description, HasSubstr(GetParam().reason));
        EXPECT_THAT(failure.description, HasSubstr("orvane register"));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

void MakeSparse(const fs::path& path, off_t size) {
    WriteFileBytes(path, "orvane-registry 1\n");
    ASSERT_EQ(truncate(path.c_str(), size), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RegistryUnfitFile,
    ::testing::Values(
        Unfit{"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
              "is not a regular file"},
        Unfit{"Folder", [](const fs::path& p) { fs::create_directory(p); },
              "is not a regular file"},
        Unfit{"LinkToADevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
              "is not a regular file"},
        Unfit{"ThreeGigabytes", [](const fs::path& p) { MakeSparse(p, off_t{3} << 30); },
              "larger than 16 MB"},
        Unfit{"OneByteOver16MB", [](const fs::path& p) { MakeSparse(p, (off_t{16} << 20) + 1); },
              "larger than 16 MB"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RegistryGuards, AnEncodedNulIsCorruption) {
    const std::u16string key = u"CLSID\\{ABCDEF}\\InprocServer32";
    registry::Write({{key, u"", u"/opt/orvane/liborvproviders.so\x01/tmp/evil.so"}});
    std::string bytes = FileBytes(path);
    const std::size_t control = bytes.find("%0001");
    ASSERT_NE(control, std::string::npos);
    bytes.replace(control, 5, "%0000");
    WriteFileBytes(path, orv::testing::WithRegistryEndLine(bytes.substr(0, bytes.rfind("end "))));

    const Failure failure = FailureOf([&] { registry::Read(key); });
    EXPECT_EQ(failure.status, REGDB_E_READREGDB);
    EXPECT_THAT(failure.description, HasSubstr(path.string() + " is corrupt"));
    EXPECT_THAT(failure.description, HasSubstr("orvane register"));
}

TEST_F(RegistryGuards, ANulIsNeverWritten) {
    registry::Write({{u"Kept", u"", u"yes"}});
    const std::string before = FileBytes(path);
    for (const registry::Value& value : {registry::Value{u"Key", u"", std::u16string(u"a\0b", 3)},
                                         registry::Value{u"Key", std::u16string(u"a\0b", 3), u""},
                                         registry::Value{std::u16string(u"K\0y", 3), u"", u""}})
        EXPECT_EQ(FailureOf([&] { registry::Write({value}); }).status, E_INVALIDARG);
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(RegistryGuards, AWriterWaitsForAHeldLockOnlySoLong) {
    registry::Write({{u"Kept", u"", u"yes"}});
    const std::string lockPath = path.string() + ".lock";
    const int held = open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const auto started = std::chrono::steady_clock::now();
    const Failure failure = FailureOf([] { registry::Write({{u"New", u"", u"value"}}); });
    const auto waited = std::chrono::steady_clock::now() - started;
    close(held);
    EXPECT_EQ(failure.status, REGDB_E_WRITEREGDB);
    EXPECT_THAT(failure.description, HasSubstr(path.string() + " is locked by another writer"));
    EXPECT_GE(waited, std::chrono::seconds(30));
    EXPECT_LT(waited, std::chrono::seconds(45));
    EXPECT_EQ(registry::Read(u"New"), std::nullopt);
    registry::Write({{u"New", u"", u"value"}});
    EXPECT_EQ(registry::Read(u"New"), u"value");
}

TEST_F(RegistryGuards, TheNextWriterRemovesDeadWritersTemporaryFiles) {
    registry::Write({{u"Kept", u"", u"yes"}});
    const std::vector<std::string> leftovers = {"registry.partial-0123456789abcdef",
                                                "registry.partial-ffffffffffffffff"};
    // A user's files beside the registry, some named much like a writer's.
    const std::vector<std::string> others = {"registry.lock",
                                             "registry.backup",
                                             "registry.before",
                                             "registry.a1B2c3",
                                             "registry.partial-0123456789ABCDEF",
                                             "registry.partial-0123456789abcde",
                                             "registry.partial-0123456789abcdef0",
                                             "registry.partial-backup",
                                             "other.partial-0123456789abcdef",
                                             "notes"};
    for (const auto& name : leftovers)
        WriteFileBytes(path.parent_path() / name, "half written");
    for (const auto& name : others)
        if (!fs::exists(path.parent_path() / name))
            WriteFileBytes(path.parent_path() / name, "someone else's");
    registry::Write({{u"New", u"", u"value"}});
    for (const auto& name : leftovers)
        EXPECT_FALSE(fs::exists(path.parent_path() / name)) << name;
    for (const auto& name : others)
        EXPECT_TRUE(fs::exists(path.parent_path() / name)) << name;
    EXPECT_EQ(registry::Read(u"Kept"), u"yes");
}

TEST_F(RegistryGuards, TheWritersOfAKilledProcessLeaveNothingForLong) {
    registry::Write({{u"Kept", u"", u"yes"}});
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int update = 0;; ++update)
                registry::Write({{u"Child", u"", std::u16string(update % 7 + 1, u'x')}});
        }
        usleep(static_cast<useconds_t>(1000 + round * 500));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    registry::Write({{u"After", u"", u"kills"}});
    for (const auto& entry : fs::directory_iterator(path.parent_path()))
        EXPECT_TRUE(entry.path().filename() == "registry" ||
                    entry.path().filename() == "registry.lock")
            << entry.path();
    EXPECT_EQ(registry::Read(u"Kept"), u"yes");
}

// Another process's view of one value, as a host would read it meanwhile. The
// child reads on a thread of its own, since the forked thread is a copy of
// the one that holds the transaction.
std::optional<std::u16string> ReadInAnotherProcess(const std::u16string& key) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::optional<std::u16string> value;
        std::thread([&] { value = registry::Read(key); }).join();
        const std::string text = value ? "=" + orv::com::Utf16ToUtf8(*value) : "-";
        (void)!write(pipeEnds[1], text.data(), text.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    if (text.empty() || text[0] != '=')
        return std::nullopt;
    return orv::com::Utf8ToUtf16(text.substr(1));
}

// Runs change in a child process, as another program would make it.
void InAnotherProcess(const std::function<void()>& change) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::thread([&] {
            try {
                change();
            } catch (...) {
                _exit(1);
            }
        }).join();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The file as this process last read it is kept, yet every change another
// process makes, a moment after it was read, shows at the next lookup.
TEST_F(RegistryGuards, AnotherProcesssChangeShowsAtTheNextLookup) {
    const std::u16string key = u"Orv.Class\\CLSID";
    struct Change {
        const char* what;
        std::function<void()> make;
        std::optional<std::u16string> seen;
    };
    const Change changes[] = {
        {"an update",
         [&] {
             registry::Write({{key, u"", u"{second}"}});
         },
         u"{second}"},
        {"the same size written in place",
         [&] {
             std::string bytes = FileBytes(path);
             bytes.replace(bytes.find("{second}"), 8, "{third!}");
             WriteFileBytes(
                 path, orv::testing::WithRegistryEndLine(bytes.substr(0, bytes.rfind("end "))));
         },
         u"{third!}"},
        {"the file removed", [&] { fs::remove(path); }, std::nullopt},
        {"the folder moved away and made anew",
         [&] {
             fs::rename(path.parent_path(), sandbox.folder() / "moved");
             registry::Write({{key, u"", u"{fifth}"}});
         },
         u"{fifth}"},
    };
    registry::Write({{key, u"", u"{first}"}});
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ASSERT_NE(registry::Read(key), change.seen);
        InAnotherProcess(change.make);
        EXPECT_EQ(registry::Read(key), change.seen);
        if (!change.seen)
            registry::Write({{key, u"", u"{fourth}"}});
    }
}

TEST_F(RegistryGuards, ATransactionLandsAsOneUpdate) {
    registry::Write({{u"Library", u"", u"old"}, {u"Providers", u"", u"old"}});
    {
        registry::Transaction transaction;
        registry::Write({{u"Library", u"", u"new"}});
        EXPECT_EQ(registry::Read(u"Library"), u"new");
        EXPECT_EQ(ReadInAnotherProcess(u"Library"), u"old");
        registry::RemoveTrees({u"Providers"});
        registry::Write({{u"Providers", u"", u"new"}});
        EXPECT_EQ(ReadInAnotherProcess(u"Providers"), u"old");
        transaction.Commit();
    }
    EXPECT_EQ(ReadInAnotherProcess(u"Library"), u"new");
    EXPECT_EQ(ReadInAnotherProcess(u"Providers"), u"new");
}

TEST_F(RegistryGuards, ATransactionDroppedWithoutCommitChangesNothing) {
    registry::Write({{u"Library", u"", u"old"}});
    const std::string before = FileBytes(path);
    {
        registry::Transaction transaction;
        registry::Write({{u"Library", u"", u"new"}, {u"Providers", u"", u"new"}});
        EXPECT_EQ(FailureOf([] { registry::Transaction nested; }).status, E_UNEXPECTED);
    }
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(registry::Read(u"Library"), u"old");
    EXPECT_EQ(registry::Read(u"Providers"), std::nullopt);
}

} // namespace
