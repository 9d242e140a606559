#include "file_system_reason.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::cli {

namespace {

// The folder on the way to file that stops the user's search: the outermost
// one the user may not search (every folder inside it fails too).
std::optional<std::string> UnsearchableFolder(const std::string& file) {
    std::optional<std::string> outermost;
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    for (; !folder.empty(); folder = folder.parent_path()) {
        if (::access(folder.c_str(), X_OK) != 0 && errno == EACCES)
            outermost = folder.string();
        if (folder == folder.root_path())
            break;
    }
    return outermost;
}

} // namespace

std::optional<std::string> FileSystemReason(const std::string& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        const int error = errno;
        if (error == EACCES) {
            const auto folder = UnsearchableFolder(file);
            return "permission denied: the folder " + folder.value_or("on its path") +
                   " cannot be searched (it needs execute permission for you)";
        }
        if (error == ENOENT)
            return "no such file";
        if (error == ENOTDIR)
            return "no such file: a part of its path is not a folder";
        return std::strerror(error);
    }
    if (S_ISDIR(status.st_mode))
        return "is a folder";
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    if (::access(file.c_str(), R_OK) != 0 && errno == EACCES)
        return "permission denied: you may not read it (it needs read permission for you)";
    if (status.st_size == 0)
        return "the file is empty";
    return std::nullopt;
}

} // namespace orv::cli
