// Reading the registry file once and then only looking at it. Activation
// reads the registry on every creation, so the entries last decoded are kept
// and reused while one stat shows the same file: the same inode on the same
// device (the file is held open, so its inode number cannot pass to another
// file meanwhile), the same size and the same time stamps. Time stamps are
// coarse: a write in place within one step of them leaves them as they were.
// While that can still happen, the file's last bytes, its end line with the
// checksum of everything before it, stand in for the stamps; once the clock
// has passed them by a step, stat alone tells.
//
// The file comes from outside the process: only a regular file of at most
// MaxFileBytes is read, and it is opened without blocking, so a FIFO or a
// device named by it is refused instead of waited on.
#include "registry_file.h"

#include "orvcom/com_error.h"
#include "orvcom/file_descriptor.h"
#include "orvcom/text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/statfs.h>
#include <time.h>
#include <unistd.h>

namespace orv::com::registry {

namespace {

constexpr off_t MaxFileBytes = 16 * 1024 * 1024;
constexpr std::string_view Remedy = "; remove it and run `orvane register`";
// More than the end line ("end " and 16 hexadecimal digits and a line end).
constexpr std::size_t TailBytes = 32;
// The coarsest file time stamps in use (FAT's) are 2 s apart.
constexpr time_t CoarsestStampSeconds = 2;

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Earlier(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The clock that the kernel stamps changed files with.
timespec StampClock() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

// File systems that stamp a change with that clock, in nanoseconds; others
// (FAT, network file systems) may stamp more coarsely or by another clock.
bool StampsByTheClock(int fd) {
    struct statfs info {};
    if (::fstatfs(fd, &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

// Whether a later write in place must move the stamps: the stamp clock,
// read before the content was, had already passed them by one step.
bool Settled(const FileIdentity& identity, const timespec& readFrom, bool stampsByTheClock) {
    const timespec latest =
        Earlier(identity.modified, identity.changed) ? identity.changed : identity.modified;
    // Whole seconds tell of a file system that stamps no finer.
    if (stampsByTheClock && latest.tv_nsec != 0)
        return Earlier(latest, readFrom);
    return latest.tv_sec + CoarsestStampSeconds < readFrom.tv_sec;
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
        throw ComError(REGDB_E_READREGDB, u"No home folder for the registry");
    return std::filesystem::path(home) / ".local" / "share";
}

// A variable's text as it was when the path was resolved.
struct VariableText {
    bool set = false;
    std::string text;

    explicit VariableText(const char* value) : set(value != nullptr), text(value ? value : "") {}
    bool operator==(const char* value) const { return value ? set && text == value : !set; }
};

struct Snapshot {
    std::filesystem::path path;
    FileDescriptor file;
    FileIdentity identity;
    bool stampsByTheClock;
    std::string tail;
    std::shared_ptr<const Entries> entries;
    mutable std::atomic<bool> settled;
};

struct Kept {
    std::mutex mutex;
    std::optional<VariableText> dataHome, home;
    std::shared_ptr<const std::filesystem::path> path;
    std::shared_ptr<const Snapshot> snapshot;
};

Kept& TheKept() {
    static Kept kept;
    return kept;
}

std::shared_ptr<const Entries> NoEntries() {
    static const auto none = std::make_shared<const Entries>();
    return none;
}

std::shared_ptr<const Snapshot> LastSnapshot() {
    Kept& kept = TheKept();
    std::lock_guard lock(kept.mutex);
    return kept.snapshot;
}

// The entries last decoded from path, while the file is still that one.
std::shared_ptr<const Entries> Remembered(const std::filesystem::path& path,
                                          const FileIdentity& identity, LoadFor purpose) {
    const std::shared_ptr<const Snapshot> last = LastSnapshot();
    if (!last || last->path.native() != path.native() || !(last->identity == identity))
        return nullptr;
    if (last->settled.load(std::memory_order_acquire))
        return last->entries;
    if (purpose == LoadFor::Update)
        return nullptr;
    const timespec readFrom = StampClock();
    char tail[TailBytes];
    const std::size_t wanted = last->tail.size();
    if (::pread(last->file.get(), tail, wanted, identity.size - static_cast<off_t>(wanted)) !=
            static_cast<ssize_t>(wanted) ||
        std::memcmp(tail, last->tail.data(), wanted) != 0)
        return nullptr;
    if (Settled(identity, readFrom, last->stampsByTheClock))
        last->settled.store(true, std::memory_order_release);
    return last->entries;
}

std::shared_ptr<const Entries> Decode(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT)
            return NoEntries();
        FailWithErrno(REGDB_E_READREGDB, path, "cannot be opened");
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0)
        FailWithErrno(REGDB_E_READREGDB, path, "cannot be read");
    RequireRegistryFile(path, opened);
    const timespec readFrom = StampClock();
    const std::string bytes = ReadAll(fd, path);
    struct stat read {};
    if (::fstat(fd.get(), &read) != 0)
        FailWithErrno(REGDB_E_READREGDB, path, "cannot be read");
    auto entries = DecodeEntries(bytes);
    if (!entries)
        FailAbout(REGDB_E_READREGDB, path, "is corrupt", Remedy);

    const FileIdentity identity(opened);
    const bool stampsByTheClock = StampsByTheClock(fd.get());
    // Changed while it was read: kept, but checked again at the next lookup.
    const bool settled =
        FileIdentity(read) == identity && Settled(identity, readFrom, stampsByTheClock);
    std::shared_ptr<const Snapshot> snapshot(
        new Snapshot{path, std::move(fd), identity, stampsByTheClock,
                     bytes.substr(bytes.size() - std::min(bytes.size(), TailBytes)),
                     std::make_shared<const Entries>(std::move(*entries)), settled});
    auto decoded = snapshot->entries;
    Kept& kept = TheKept();
    std::lock_guard lock(kept.mutex);
    kept.snapshot = std::move(snapshot);
    return decoded;
}

} // namespace

void FailAbout(HRESULT status, const std::filesystem::path& path, std::string_view what,
               std::string_view remedy) {
    throw ComError(status, u"The registry file " + PathText(path) + u" " + Utf8ToUtf16(what) +
                               Utf8ToUtf16(remedy));
}

void FailWithErrno(HRESULT status, const std::filesystem::path& path, std::string_view what) {
    FailAbout(status, path, std::string(what) + ": " + std::strerror(errno));
}

FileIdentity::FileIdentity(const struct stat& info)
    : device(info.st_dev), inode(info.st_ino), size(info.st_size), modified(info.st_mtim),
      changed(info.st_ctim) {}

bool FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           SameTime(modified, other.modified) && SameTime(changed, other.changed);
}

std::shared_ptr<const std::filesystem::path> ResolvedPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // HOME counts only where XDG_DATA_HOME does not.
    const char* home = dataHome && dataHome[0] == '/' ? nullptr : std::getenv("HOME");
    Kept& kept = TheKept();
    {
        std::lock_guard lock(kept.mutex);
        if (kept.path && *kept.dataHome == dataHome && *kept.home == home)
            return kept.path;
    }
    auto path = std::make_shared<const std::filesystem::path>(DataHome() / "orvane" / "registry");
    std::lock_guard lock(kept.mutex);
    kept.dataHome.emplace(dataHome);
    kept.home.emplace(home);
    kept.path = path;
    return path;
}

std::shared_ptr<const Entries> Load(const std::filesystem::path& path, LoadFor purpose) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return NoEntries();
        FailWithErrno(REGDB_E_READREGDB, path, "cannot be examined");
    }
    RequireRegistryFile(path, info);
    if (auto remembered = Remembered(path, FileIdentity(info), purpose))
        return remembered;
    return Decode(path);
}

} // namespace orv::com::registry
