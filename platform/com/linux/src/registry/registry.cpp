// The class registry file. Keys and value names ignore ASCII case, as the
// documented registry does. Readers need no lock: writers never change the
// file in place. Each update holds an exclusive flock on a lock file beside
// it, reads the current file, applies the change, writes a temporary file in
// the same folder, fsyncs it and renames it over the old one, so readers see
// either the old or the new file, never a mix. A corrupt file is reported and
// left untouched, so nothing already registered is lost by a later update.
//
// The file comes from outside the process: only a regular file of at most
// MaxFileBytes is read, and it is opened without blocking, so a FIFO or a
// device named by it is refused instead of waited on.
#include "orvcom/registry.h"

#include "orvcom/com_error.h"
#include "orvcom/file_descriptor.h"
#include "orvcom/text.h"
#include "orvcom/undo_on_failure.h"
#include "registry_text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace orv::com::registry {

struct Transaction::State {
    std::filesystem::path path;
    FileDescriptor lock;
    Entries entries{};
    bool changed = false;
};

namespace {

constexpr off_t MaxFileBytes = 16 * 1024 * 1024;
// Long enough for a writer's two fsyncs on a disk that a build keeps busy.
constexpr auto LockWait = std::chrono::seconds(30);
// The coarsest file time stamps in use (FAT's) are 2 s apart.
constexpr time_t TimeStampGranularity = 2;
constexpr std::string_view Remedy = "; remove it and run `orvane register`";

thread_local Transaction::State* openTransaction = nullptr;

[[noreturn]] void Fail(HRESULT status, std::u16string_view what) {
    throw ComError(status, std::u16string(what));
}

// "The registry file /home/a/.local/share/orvane/registry is corrupt".
[[noreturn]] void FailAbout(HRESULT status, const std::filesystem::path& path,
                            std::string_view what, std::string_view remedy = {}) {
    throw ComError(status, u"The registry file " + PathToUtf16(path.string()) + u" " +
                               Utf8ToUtf16(what) + Utf8ToUtf16(remedy));
}

[[noreturn]] void FailWithErrno(HRESULT status, const std::filesystem::path& path,
                                std::string_view what) {
    FailAbout(status, path, std::string(what) + ": " + std::strerror(errno));
}

std::filesystem::path DataHome() {
    // Relative values are invalid and ignored, as the base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home)
        Fail(REGDB_E_READREGDB, u"No home folder for the registry");
    return std::filesystem::path(home) / ".local" / "share";
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Every update replaces the file by a rename, which gives it a new inode, and
// any write in place moves its change time: together with the size these
// tell a file that changed from one that did not, without reading it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    explicit FileIdentity(const struct stat& info)
        : device(info.st_dev), inode(info.st_ino), size(info.st_size), modified(info.st_mtim),
          changed(info.st_ctim) {}

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               SameTime(modified, other.modified) && SameTime(changed, other.changed);
    }

    // A file changed within one time stamp step of now could change again
    // with the same stamps (and a freed inode number can come back), so only
    // a file that has been still for longer is known by its identity.
    bool SettledBy(const timespec& now) const {
        const time_t latest = std::max(modified.tv_sec, changed.tv_sec);
        return latest + TimeStampGranularity < now.tv_sec;
    }
};

timespec Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// Refuses anything but a regular file the size of a registry.
void RequireRegistryFile(const std::filesystem::path& path, const struct stat& info) {
    if (!S_ISREG(info.st_mode))
        FailAbout(REGDB_E_READREGDB, path, "is not a regular file", Remedy);
    if (info.st_size > MaxFileBytes)
        FailAbout(REGDB_E_READREGDB, path, "is larger than 16 MB, so it is no registry", Remedy);
}

// At most MaxFileBytes + 1, so a file that grows while it is read is still
// refused as too large rather than read without end.
std::string ReadAll(const FileDescriptor& fd, const std::filesystem::path& path) {
    std::string bytes;
    char buffer[16384];
    while (bytes.size() <= static_cast<std::size_t>(MaxFileBytes)) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            FailWithErrno(REGDB_E_READREGDB, path, "cannot be read");
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    FailAbout(REGDB_E_READREGDB, path, "is larger than 16 MB, so it is no registry", Remedy);
}

// Activation reads the registry on every creation, so the last decoded file
// is kept and reused while the file is the same one.
struct DecodedFile {
    std::mutex mutex;
    std::filesystem::path path;
    std::optional<FileIdentity> identity;
    bool settled = false;
    std::shared_ptr<const Entries> entries;
};

DecodedFile& LastDecoded() {
    static DecodedFile last;
    return last;
}

std::shared_ptr<const Entries> Remembered(const std::filesystem::path& path,
                                          const FileIdentity& identity) {
    DecodedFile& last = LastDecoded();
    std::lock_guard lock(last.mutex);
    if (last.entries && last.settled && last.path == path && last.identity == identity)
        return last.entries;
    return nullptr;
}

std::shared_ptr<const Entries> Decode(const std::filesystem::path& path) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT)
            return std::make_shared<const Entries>();
        FailWithErrno(REGDB_E_READREGDB, path, "cannot be opened");
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        FailWithErrno(REGDB_E_READREGDB, path, "cannot be read");
    RequireRegistryFile(path, info);
    auto entries = DecodeEntries(ReadAll(fd, path));
    if (!entries)
        FailAbout(REGDB_E_READREGDB, path, "is corrupt", Remedy);
    auto decoded = std::make_shared<const Entries>(std::move(*entries));
    const FileIdentity identity(info);
    DecodedFile& last = LastDecoded();
    std::lock_guard lock(last.mutex);
    last.path = path;
    last.identity = identity;
    last.settled = identity.SettledBy(Now());
    last.entries = decoded;
    return decoded;
}

// One stat answers a lookup while the file stays as it was last decoded.
std::shared_ptr<const Entries> Load(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return std::make_shared<const Entries>();
        FailWithErrno(REGDB_E_READREGDB, path, "cannot be examined");
    }
    RequireRegistryFile(path, info);
    if (auto remembered = Remembered(path, FileIdentity(info)))
        return remembered;
    return Decode(path);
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
        Fail(REGDB_E_WRITEREGDB, u"The registry folder " +
                                     PathToUtf16(path.parent_path().string()) +
                                     u" cannot be created: " + Utf8ToUtf16(error.message()));
    auto state = std::make_unique<State>(State{path, TakeWritersLock(path)});
    RemoveLeftoverTemporaries(path);
    state->entries = *Load(path);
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
    return DataHome() / "orvane" / "registry";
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
            const std::u16string tree = FoldCase(key);
            removed += std::erase_if(
                entries, [&](const auto& entry) { return IsInTree(entry.first.first, tree); });
        }
        return removed != 0;
    });
}

std::optional<std::u16string> Read(std::u16string_view key, std::u16string_view name) {
    std::shared_ptr<const Entries> loaded;
    const Entries* entries = openTransaction ? &openTransaction->entries : nullptr;
    if (!entries) {
        loaded = Load(FilePath());
        entries = loaded.get();
    }
    const auto found = entries->find(FoldedNameOf(key, name));
    if (found == entries->end())
        return std::nullopt;
    return found->second.data;
}

} // namespace orv::com::registry
