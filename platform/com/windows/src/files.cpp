// The file operations on the wide-character Windows file API.
#include "orvcom/files.h"

#include "orvcom/ole_text.h"
#include "orvcom/text.h"

#include <algorithm>
#include <utility>

namespace orv::com::files {

namespace {

// A path of MAX_PATH characters or more reaches the file API only in its
// extended form: full, after \\?\ (\\?\UNC\ for a share). Shorter paths and
// those already in a form of the system's own go as they are.
std::optional<std::u16string> SystemPath(std::u16string_view path) {
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos)
        return std::nullopt;
    std::u16string given(path);
    if (given.starts_with(u"\\\\?\\") || given.starts_with(u"\\\\.\\"))
        return given;
    std::u16string full(GetFullPathNameW(OleText(given), 0, nullptr, nullptr), u'\0');
    if (full.empty())
        return given;
    full.resize(GetFullPathNameW(OleText(given), static_cast<DWORD>(full.size()),
                                 OleText(full.data()), nullptr));
    if (full.size() < MAX_PATH)
        return given;
    return full.starts_with(u"\\\\") ? u"\\\\?\\UNC\\" + full.substr(2) : u"\\\\?\\" + full;
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid())
            CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    [[nodiscard]] HANDLE detach() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

private:
    HANDLE handle_;
};

Handle Open(const std::u16string& path, DWORD access, DWORD disposition) {
    return Handle(CreateFileW(OleText(path), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// A disk file that is not a folder: pipes and devices are not regular files.
bool IsRegular(const Handle& file) {
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileType(file.get()) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(file.get(), &info) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::uint64_t> SizeOf(const Handle& file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size))
        return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::string SystemText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::u16string message = length ? std::u16string(TextOf(text, length)) : std::u16string();
    LocalFree(text);
    while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r' ||
                                message.back() == u'.' || message.back() == u' '))
        message.pop_back();
    return message.empty() ? "system error " + std::to_string(error) : Utf16ToUtf8(message);
}

} // namespace

std::u16string_view PathSeparators() {
    return u"/\\";
}

bool IsRegularFile(std::u16string_view path) {
    const auto systemPath = SystemPath(path);
    if (!systemPath)
        return false;
    const DWORD attributes = GetFileAttributesW(OleText(*systemPath));
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

std::optional<std::uint64_t> ReadableFileSize(std::u16string_view path) {
    const auto systemPath = SystemPath(path);
    if (!systemPath)
        return std::nullopt;
    const Handle file = Open(*systemPath, GENERIC_READ, OPEN_EXISTING);
    if (!file.valid() || !IsRegular(file))
        return std::nullopt;
    return SizeOf(file);
}

std::optional<ReadOnlyFile> OpenReadOnly(std::u16string_view path, OpenFailure& failure) {
    const auto systemPath = SystemPath(path);
    if (!systemPath) {
        failure = {OpenFailure::NotFound, SystemText(ERROR_FILE_NOT_FOUND)};
        return std::nullopt;
    }
    // Backup semantics let a folder open, so that it is told from a missing file.
    Handle file(CreateFileW(OleText(*systemPath), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        failure = {error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                           error == ERROR_INVALID_NAME
                       ? OpenFailure::NotFound
                       : OpenFailure::CannotOpen,
                   SystemText(error)};
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.get(), &info)) {
        failure = {OpenFailure::NotRegular, {}};
        return std::nullopt;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        failure = {OpenFailure::Folder, {}};
        return std::nullopt;
    }
    const std::uint64_t size =
        static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    return ReadOnlyFile(reinterpret_cast<std::intptr_t>(file.detach()), size);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), size_(other.size_) {}

ReadOnlyFile::~ReadOnlyFile() {
    if (reinterpret_cast<HANDLE>(handle_) != INVALID_HANDLE_VALUE)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::optional<std::size_t> ReadOnlyFile::ReadAt(std::uint64_t offset,
                                                std::span<std::uint8_t> buffer,
                                                std::string& reason) const {
    std::size_t done = 0;
    while (done < buffer.size()) {
        // On a handle opened for synchronous reads, the offset in OVERLAPPED
        // says where this read starts, and the call waits for it.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset + done);
        at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(buffer.size() - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer.data() + done, wanted, &got, &at)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF)
                break;
            reason = SystemText(error);
            return std::nullopt;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

bool AppendToFile(std::u16string_view path, std::string_view bytes) {
    const auto systemPath = SystemPath(path);
    if (!systemPath)
        return false;
    // FILE_APPEND_DATA alone: every write goes to the end, as one write.
    const Handle file = Open(*systemPath, FILE_APPEND_DATA, OPEN_ALWAYS);
    DWORD written = 0;
    return file.valid() &&
           WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

} // namespace orv::com::files
