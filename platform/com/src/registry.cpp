// The class registry file. Keys and value names ignore ASCII case, as the
// documented registry does. Readers need no lock: writers never change the
// file in place. Each update holds an exclusive flock on a lock file beside
// it, reads the current file, applies the change, writes a temporary file in
// the same folder, fsyncs it and renames it over the old one, so readers see
// either the old or the new file, never a mix. A corrupt file is reported and
// left untouched, so nothing already registered is lost by a later update.
#include "orvcom/registry.h"

#include "orvcom/com_error.h"
#include "orvcom/file_descriptor.h"
#include "registry_text.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::com::registry {

namespace {

[[noreturn]] void Fail(HRESULT status, std::u16string_view what) {
    throw ComError(status, std::u16string(what));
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

// Every update replaces the file by a rename, which gives it a new inode, and
// any write in place moves its change time: together with the size these
// tell a file that changed from one that did not, without reading it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::string ReadAll(const FileDescriptor& fd) {
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail(REGDB_E_READREGDB, u"The registry file cannot be read");
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// Activation reads the registry on every creation, so the last decoded file
// is kept and reused while the file is the same one.
struct DecodedFile {
    std::mutex mutex;
    std::filesystem::path path;
    FileIdentity identity;
    std::shared_ptr<const Entries> entries;
};

std::shared_ptr<const Entries> Load(const std::filesystem::path& path) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT)
            return std::make_shared<const Entries>();
        Fail(REGDB_E_READREGDB, u"The registry file cannot be opened");
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        Fail(REGDB_E_READREGDB, u"The registry file cannot be read");
    const FileIdentity identity{info.st_dev, info.st_ino, info.st_size, info.st_ctim};
    static DecodedFile last;
    {
        std::lock_guard lock(last.mutex);
        if (last.entries && last.path == path && last.identity == identity)
            return last.entries;
    }
    auto entries = DecodeEntries(ReadAll(fd));
    if (!entries)
        Fail(REGDB_E_READREGDB, u"The registry file is corrupt");
    auto decoded = std::make_shared<const Entries>(std::move(*entries));
    std::lock_guard lock(last.mutex);
    last.path = path;
    last.identity = identity;
    last.entries = decoded;
    return decoded;
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            Fail(REGDB_E_WRITEREGDB, u"The registry file cannot be written");
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

void ReplaceFile(const std::filesystem::path& path, const std::string& bytes) {
    std::string temporary = path.string() + ".XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid())
        Fail(REGDB_E_WRITEREGDB, u"The registry file cannot be written");
    try {
        WriteAll(fd.get(), bytes);
        if (::fsync(fd.get()) != 0 || !fd.close())
            Fail(REGDB_E_WRITEREGDB, u"The registry file cannot be written");
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            Fail(REGDB_E_WRITEREGDB, u"The registry file cannot be replaced");
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolder(path.parent_path());
}

// Runs change on the current entries under the writers' lock and stores the
// result when change reports that it altered them.
void Update(const std::function<bool(Entries&)>& change) {
    const std::filesystem::path path = FilePath();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        Fail(REGDB_E_WRITEREGDB, u"The registry folder cannot be created");

    const std::string lockPath = path.string() + ".lock";
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock.valid())
        Fail(REGDB_E_WRITEREGDB, u"The registry lock cannot be opened");
    int locked;
    while ((locked = ::flock(lock.get(), LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0)
        Fail(REGDB_E_WRITEREGDB, u"The registry lock cannot be taken");

    Entries entries = *Load(path);
    if (change(entries))
        ReplaceFile(path, EncodeEntries(entries));
}

bool IsInTree(std::u16string_view foldedKey, std::u16string_view foldedTree) {
    return foldedKey.starts_with(foldedTree) &&
           (foldedKey.size() == foldedTree.size() || foldedKey[foldedTree.size()] == u'\\');
}

void RequireKey(std::u16string_view key) {
    if (key.empty())
        Fail(E_INVALIDARG, u"A registry key needs a name");
}

} // namespace

std::filesystem::path FilePath() {
    return DataHome() / "orvane" / "registry";
}

void Write(const std::vector<Value>& values) {
    for (const Value& value : values)
        RequireKey(value.key);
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
    const auto entries = Load(FilePath());
    const auto found = entries->find(FoldedNameOf(key, name));
    if (found == entries->end())
        return std::nullopt;
    return found->second.data;
}

} // namespace orv::com::registry
