// The file operations on the wide-character Windows file API.
#include "orvcom/files.h"

#include "orvcom/ole_text.h"
#include "orvcom/text.h"

namespace orv::com::files {

namespace {

std::optional<std::u16string> SystemPath(std::u16string_view path) {
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos)
        return std::nullopt;
    return std::u16string(path);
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

std::optional<std::string> ReadWholeFile(std::u16string_view path, std::size_t maxBytes,
                                         ReadFailure& failure) {
    const auto systemPath = SystemPath(path);
    if (!systemPath) {
        failure = {ReadFailure::NotFound, {}};
        return std::nullopt;
    }
    const Handle file = Open(*systemPath, GENERIC_READ, OPEN_EXISTING);
    if (!file.valid()) {
        const DWORD error = GetLastError();
        failure = {error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                       ? ReadFailure::NotFound
                       : ReadFailure::CannotOpen,
                   SystemText(error)};
        return std::nullopt;
    }
    if (!IsRegular(file)) {
        failure = {ReadFailure::NotRegular, {}};
        return std::nullopt;
    }
    const auto size = SizeOf(file);
    if (!size) {
        failure = {ReadFailure::CannotOpen, SystemText(GetLastError())};
        return std::nullopt;
    }
    if (*size > maxBytes) {
        failure = {ReadFailure::TooLarge, {}};
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(*size));
    char chunk[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) {
            failure = {ReadFailure::CannotRead, SystemText(GetLastError())};
            return std::nullopt;
        }
        if (got == 0)
            return text;
        text.append(chunk, got);
        if (text.size() > maxBytes) {
            failure = {ReadFailure::TooLarge, {}};
            return std::nullopt;
        }
    }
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
