// The class registry file's updates. Keys and value names ignore ASCII case,
// as the documented registry does. Readers need no lock: writers never change
// the file in place. Each update holds an exclusive flock on a lock file
// beside it, reads the current file, applies the change, writes a temporary
// file in the same folder, fsyncs it and renames it over the old one, so
// readers see either the old or the new file, never a mix. A corrupt file is
// reported and left untouched, so nothing already registered is lost by a
// later update.
#include "orvcom/registry.h"

#include "orvcom/com_error.h"
#include "orvcom/file_descriptor.h"
#include "orvcom/text.h"
#include "orvcom/undo_on_failure.h"
#include "registry_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orv::com::registry {

struct Transaction::State {
    std::filesystem::path path;
    FileDescriptor lock;
    Entries entries{};
    bool changed = false;
};

namespace {

// Long enough for a writer's two fsyncs on a disk that a build keeps busy.
constexpr auto LockWait = std::chrono::seconds(30);

thread_local Transaction::State* openTransaction = nullptr;

[[noreturn]] void Fail(HRESULT status, std::u16string_view what) {
    throw ComError(status, std::u16string(what));
}

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            FailWithErrno(REGDB_E_WRITEREGDB, path, "cannot be written");
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// A writer's temporary file is the registry's name, TemporaryInfix and
// sixteen random lower-case hexadecimal digits: a name no user gives a file,
// so that the clean-up of dead writers' files can never take one of theirs
// (such as a registry.backup beside it).
constexpr std::string_view TemporaryInfix = ".partial-";
constexpr std::size_t TemporaryDigits = 16;

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

FileDescriptor CreateTemporary(const std::filesystem::path& path, std::string& temporary) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::uint64_t number = 0;
        if (::getrandom(&number, sizeof number, 0) != sizeof number)
            return FileDescriptor();
        char digits[TemporaryDigits + 1];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
        temporary = path.string() + std::string(TemporaryInfix) + digits;
        FileDescriptor fd(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.valid() || errno != EEXIST)
            return fd;
    }
    return FileDescriptor();
}

void ReplaceFile(const std::filesystem::path& path, const std::string& bytes) {
    std::string temporary;
    FileDescriptor fd = CreateTemporary(path, temporary);
    if (!fd.valid())
        FailWithErrno(REGDB_E_WRITEREGDB, path, "cannot be written");
    {
        const UndoOnFailure removeTemporary([&temporary] { ::unlink(temporary.c_str()); });
        WriteAll(fd.get(), bytes, path);
        if (::fsync(fd.get()) != 0 || !fd.close())
            FailWithErrno(REGDB_E_WRITEREGDB, path, "cannot be written");
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            FailWithErrno(REGDB_E_WRITEREGDB, path, "cannot be replaced");
    }
    SyncFolder(path.parent_path());
}

bool IsTemporaryOf(std::string_view name, std::string_view file) {
    if (name.size() != file.size() + TemporaryInfix.size() + TemporaryDigits ||
        !name.starts_with(file) || !name.substr(file.size()).starts_with(TemporaryInfix))
        return false;
    const std::string_view digits = name.substr(file.size() + TemporaryInfix.size());
    return std::all_of(digits.begin(), digits.end(), IsLowerHex);
}

// Writers make temporary files only under the lock, so any that are there
// when a writer holds it were left by one that died.
void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    const std::string folder = path.parent_path().string();
    const std::string file = path.filename().string();
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), &::closedir);
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing.get()))
        if (IsTemporaryOf(entry->d_name, file))
            ::unlinkat(::dirfd(listing.get()), entry->d_name, 0);
}

// The registry file as the last finished update left it; every update
// replaces it by rename, so a new identity means some writer got through.
std::optional<FileIdentity> LastUpdate(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity(info);
}

// Waits a bounded time for a writer that makes no progress: one stopped while
// it holds the lock must not hang every later registration, while a queue of
// busy writers that each finish is waited out.
FileDescriptor TakeWritersLock(const std::filesystem::path& path) {
    const std::string lockPath = path.string() + ".lock";
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!lock.valid())
        FailWithErrno(REGDB_E_WRITEREGDB, path, "cannot be locked");
    auto deadline = std::chrono::steady_clock::now() + LockWait;
    auto seen = LastUpdate(path);
    auto pause = std::chrono::milliseconds(1);
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            FailWithErrno(REGDB_E_WRITEREGDB, path, "cannot be locked");
        if (auto now = LastUpdate(path); now != seen) {
            seen = now;
            deadline = std::chrono::steady_clock::now() + LockWait;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            FailAbout(REGDB_E_WRITEREGDB, path,
                      "is locked by another writer that has not finished in 30 seconds",
                      "; try again when it has, or end it");
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    return lock;
}

// Runs change on the current entries under the writers' lock and stores the
// result when change reports that it altered them.
void Update(const std::function<bool(Entries&)>& change) {
    if (openTransaction) {
        const bool changed = change(openTransaction->entries);
        openTransaction->changed = openTransaction->changed || changed;
        return;
    }
    Transaction transaction;
    Update(change);
    transaction.Commit();
}

bool IsInTree(std::u16string_view foldedKey, std::u16string_view foldedTree) {
    return foldedKey.starts_with(foldedTree) &&
           (foldedKey.size() == foldedTree.size() || foldedKey[foldedTree.size()] == u'\\');
}

void RequireKey(std::u16string_view key) {
    if (key.empty())
        Fail(E_INVALIDARG, u"A registry key needs a name");
}

// A NUL would end the text for every reader that takes it as a C string.
void RequireNoNul(const Value& value) {
    for (std::u16string_view text : {value.key, value.name, value.data})
        if (text.find(u'\0') != std::u16string_view::npos)
            Fail(E_INVALIDARG, u"A registry key, value name or value cannot hold a NUL character");
}

} // namespace

Transaction::Transaction() {
    if (openTransaction)
        Fail(E_UNEXPECTED, u"A registry update is already open on this thread");
    const std::filesystem::path path = FilePath();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        Fail(REGDB_E_WRITEREGDB, u"The registry folder " + PathText(path.parent_path()) +
                                     u" cannot be created: " + Utf8ToUtf16(error.message()));
    auto state = std::make_unique<State>(State{path, TakeWritersLock(path)});
    RemoveLeftoverTemporaries(path);
    state->entries = *Load(path, LoadFor::Update);
    state_ = std::move(state);
    openTransaction = state_.get();
}

Transaction::~Transaction() {
    if (openTransaction == state_.get())
        openTransaction = nullptr;
}

void Transaction::Commit() {
    if (openTransaction != state_.get())
        Fail(E_UNEXPECTED, u"The registry update was already committed");
    openTransaction = nullptr;
    if (state_->changed)
        ReplaceFile(state_->path, EncodeEntries(state_->entries));
    state_.reset();
}

std::filesystem::path FilePath() {
    return *ResolvedPath();
}

void Write(const std::vector<Value>& values) {
    for (const Value& value : values) {
        RequireKey(value.key);
        RequireNoNul(value);
    }
    Update([&](Entries& entries) {
        bool changed = false;
        for (const Value& value : values) {
            Value& slot = entries[FoldedNameOf(value.key, value.name)];
            changed = changed || slot.key != value.key || slot.name != value.name ||
                      slot.data != value.data;
            slot = value;
        }
        return changed;
    });
}

void RemoveTrees(const std::vector<std::u16string>& keys) {
    for (const auto& key : keys)
        RequireKey(key);
    Update([&](Entries& entries) {
        std::size_t removed = 0;
        for (const auto& key : keys) {
            const std::u16string tree = AsciiLowered(key);
            removed += std::erase_if(
                entries, [&](const auto& entry) { return IsInTree(entry.first.first, tree); });
        }
        return removed != 0;
    });
}

std::shared_ptr<const Entries> EntriesToLookUp() {
    if (openTransaction)
        return std::shared_ptr<const Entries>(std::shared_ptr<const Entries>(),
                                              &openTransaction->entries);
    return Load(*ResolvedPath());
}

std::optional<std::u16string> Find(const Entries& entries, std::u16string_view key,
                                   std::u16string_view name) {
    const auto found = entries.find(NameAsked{key, name});
    if (found == entries.end())
        return std::nullopt;
    return found->second.data;
}

// One registry for the one bitness there is.
std::u16string_view TypeLibraryPlatform() {
    return u"linux64";
}

std::u16string_view OtherViewPlatform() {
    return {};
}

std::optional<std::u16string> ReadOtherView(std::u16string_view, std::u16string_view) {
    return std::nullopt;
}

std::optional<std::u16string> Read(std::u16string_view key, std::u16string_view name) {
    return Find(*EntriesToLookUp(), key, name);
}

} // namespace orv::com::registry
