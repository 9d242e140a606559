// FileServices: what the library asks of the file system. Paths are UTF-8 on
// this side and reach the system calls directly, never through a shell.
#include "outside/file_services.h"

#include "orvcom/class_factory.h"
#include "orvcom/text.h"
#include "providers/provider_classes.h"
#include "service_arguments.h"

#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::providers {

namespace {

constexpr std::u16string_view Source = u"Orvane.FileServices";

// The system path of a text, or none when the text cannot name a file: a NUL
// inside would make the system see a shorter, different path.
std::optional<std::string> SystemPath(std::u16string_view path) {
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos)
        return std::nullopt;
    return com::Utf16ToPath(path);
}

bool IsRegularFile(std::u16string_view path) {
    const auto systemPath = SystemPath(path);
    struct stat info {};
    return systemPath && ::stat(systemPath->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Bytes of a regular file that this process may read, else -1. Asked of the
// file system by name, without opening: a FIFO planted under the name cannot
// stall it, and the one open of the file is left to its reader.
double ReadableFileSize(std::u16string_view path) {
    const auto systemPath = SystemPath(path);
    struct stat info {};
    if (!systemPath || ::stat(systemPath->c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::faccessat(AT_FDCWD, systemPath->c_str(), R_OK, AT_EACCESS) != 0)
        return -1;
    return static_cast<double>(info.st_size);
}

// What follows the last dot of the last path element; a dot in a folder name
// never counts, and a name ending in a slash has no file name at all.
std::u16string_view ExtensionOf(std::u16string_view path) {
    const auto slash = path.rfind(u'/');
    const auto name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1);
}

class FileServices final : public com::ComObject<IFileServices> {
public:
    HRESULT STDMETHODCALLTYPE FileExists(BSTR* path, VARIANT_BOOL* result) override {
        return com::GuardedResult(Source, result, [&] {
            return IsRegularFile(TextAt(path)) ? VARIANT_TRUE : VARIANT_FALSE;
        });
    }

    HRESULT STDMETHODCALLTYPE FileSize(BSTR path, DOUBLE* result) override {
        return com::GuardedResult(Source, result,
                                  [&] { return ReadableFileSize(com::BstrView(path)); });
    }

    HRESULT STDMETHODCALLTYPE FileExtension(BSTR path, BSTR* result) override {
        return com::GuardedResult(Source, result,
                                  [&] { return com::AllocBstr(ExtensionOf(com::BstrView(path))); });
    }
};

} // namespace

HRESULT CreateFileServices(REFIID riid, void** ppv) {
    return com::CreateInstanceOf<FileServices>(riid, ppv);
}

} // namespace orv::providers
