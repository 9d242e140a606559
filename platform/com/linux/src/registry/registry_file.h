// The registry file as its readers and writers find it: where it is, how it
// is told from another file without reading it, and its entries as last
// decoded, kept while the file stays the same one.
#pragma once

#include "registry_text.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace orv::com::registry {

// "The registry file /home/a/.local/share/orvane/registry is corrupt".
[[noreturn]] void FailAbout(HRESULT status, const std::filesystem::path& path,
                            std::string_view what, std::string_view remedy = {});
// The same, followed by the system's text for errno.
[[noreturn]] void FailWithErrno(HRESULT status, const std::filesystem::path& path,
                                std::string_view what);

// What stat tells of a file without reading it. Every update replaces the
// file by a rename, which gives it a new inode; a write in place moves its
// change time at the file system's granularity.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    explicit FileIdentity(const struct stat& info);
    bool operator==(const FileIdentity& other) const;
};

// The file's path, resolved again only when the environment it comes from
// (XDG_DATA_HOME, else HOME) has changed.
std::shared_ptr<const std::filesystem::path> ResolvedPath();

// The entries of the file at path: none for a file that does not exist.
// Costs one stat while the file is the one last decoded; throws
// ComError(REGDB_E_READREGDB) for anything but a regular file of at most
// 16 MB that decodes. An update, which writes what it loads back, trusts the
// checksummed end of a file only once its stamps can tell too.
enum class LoadFor { Lookup, Update };
std::shared_ptr<const Entries> Load(const std::filesystem::path& path,
                                    LoadFor purpose = LoadFor::Lookup);

// What a lookup on this thread reads: the pending entries of its open update
// (valid while the update is open), else Load of the file. A lookup that
// needs several values finds them all in what one call gives.
std::shared_ptr<const Entries> EntriesToLookUp();
std::optional<std::u16string> Find(const Entries& entries, std::u16string_view key,
                                   std::u16string_view name = u"");

} // namespace orv::com::registry
