// Several writers at once, in separate processes or threads: every update
// lands, readers never see a half-written file, and the file stays valid.
#include "orvcom/com_error.h"
#include "orvcom/registry.h"
#include "orvcom/text.h"
#include "support/registry_sandbox.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace registry = orv::com::registry;

constexpr int Writers = 6;
constexpr int UpdatesEach = 20;

std::u16string KeyOf(int writer, int update) {
    const std::string text =
        "Writer" + std::to_string(writer) + "\\Update" + std::to_string(update);
    return std::u16string(text.begin(), text.end());
}

// Each update is a separate read-modify-write of the whole file, so a lost
// update would drop another writer's value.
void WriteAll(int writer) {
    for (int update = 0; update < UpdatesEach; ++update)
        registry::Write({{KeyOf(writer, update), u"", KeyOf(update, writer)}});
}

// Reads until told to stop; false when a read saw a damaged file.
bool ReadUntil(const std::atomic<bool>& stop) {
    try {
        while (!stop)
            registry::Read(KeyOf(0, 0));
        return true;
    } catch (const orv::com::ComError&) {
        return false;
    }
}

void ExpectEveryUpdate() {
    for (int writer = 0; writer < Writers; ++writer)
        for (int update = 0; update < UpdatesEach; ++update)
            EXPECT_EQ(registry::Read(KeyOf(writer, update)), KeyOf(update, writer));
}

class RegistryWriters : public ::testing::Test {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_F(RegistryWriters, FromSeveralProcessesAllLand) {
    registry::Write({{u"Before", u"", u"kept"}});
    std::vector<pid_t> children;
    for (int writer = 0; writer < Writers; ++writer) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            try {
                WriteAll(writer);
            } catch (...) {
                status = 1;
            }
            _exit(status);
        }
        children.push_back(pid);
    }
    std::atomic<bool> stop{false};
    bool readsIntact = true;
    std::thread reader([&] { readsIntact = ReadUntil(stop); });
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << pid << " failed";
    }
    stop = true;
    reader.join();
    EXPECT_TRUE(readsIntact) << "a reader saw a half-written registry";
    ExpectEveryUpdate();
    EXPECT_EQ(registry::Read(u"Before"), u"kept");
}

TEST_F(RegistryWriters, FromSeveralThreadsAllLand) {
    std::atomic<bool> stop{false};
    bool readsIntact = true;
    std::thread reader([&] { readsIntact = ReadUntil(stop); });
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int writer = 0; writer < Writers; ++writer)
        writers.emplace_back([writer, &failures] {
            try {
                WriteAll(writer);
            } catch (const orv::com::ComError& error) {
                ++failures;
                ADD_FAILURE() << "writer " << writer << ": "
                              << orv::com::Utf16ToUtf8(error.description());
            }
        });
    for (auto& thread : writers)
        thread.join();
    stop = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(readsIntact) << "a reader saw a half-written registry";
    ExpectEveryUpdate();
}

} // namespace
