#include "error_text.h"

#include "orvcom/text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::cli {

std::string ErrorText(const orv::com::ComError& error) {
    char status[24];
    std::snprintf(status, sizeof status, "0x%08X", static_cast<unsigned>(error.status()));
    if (error.description().empty())
        return std::string("error ") + status;
    // A file name in the reason shows as the user gave it, whatever its bytes.
    return orv::com::Utf16ToPath(error.description()) + " (" + status + ")";
}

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

void AppendPrintable(std::string& shown, std::string_view text) {
    // Runs of bytes that need no escape, nearly all text, are copied at once.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != 0x7F && byte != 0xC2)
            continue;
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // The C1 controls, written in UTF-8.
        const bool c1 = byte == 0xC2 && next >= 0x80 && next <= 0x9F;
        if (byte == 0xC2 && !c1)
            continue;
        shown.append(text, plain, i - plain);
        char escape[8] = {};
        if (byte == '\n')
            shown += "\\n";
        else if (byte == '\r')
            shown += "\\r";
        else if (byte == '\t')
            shown += "\\t";
        else if (c1) {
            std::snprintf(escape, sizeof escape, "\\u%04x", next);
            shown += escape;
            ++i;
        } else {
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown += escape;
        }
        plain = i + 1;
    }
    shown.append(text, plain);
}

std::string Printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    AppendPrintable(shown, text);
    return shown;
}

void Complain(std::string_view context, std::string_view message) {
    std::cerr << context << ": " << Printable(message) << '\n';
}

} // namespace orv::cli
