// Build tool: the registry values that each DLL's DllRegisterServer writes,
// as the rows of the installer's registry table for this tool's bitness. It
// points HKEY_CLASSES_ROOT of its own process at an empty key first (the way
// the system documents for installers), so the machine's registry is left
// alone.
//   registry_rows OUTPUT DLL...
// OUTPUT gets one UTF-8 line a value: the DLL's file name, the key, the value
// name (empty for the default value) and the data, separated by tabs, the
// DLL's own path in the data written as [#module]. Exits non-zero, saying
// why, when a DLL does not load or register.
#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>
#include <windows.h>

namespace {

using Row = std::tuple<std::wstring, std::wstring, std::wstring>; // key, name, data

class Key {
public:
    explicit Key(HKEY key) : key_(key) {}
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() { RegCloseKey(key_); }
    HKEY get() const { return key_; }

private:
    HKEY key_;
};

// Every string value in the tree below key, named by its path below it.
void Collect(HKEY key, const std::wstring& path, std::vector<Row>& rows) {
    wchar_t name[16384];
    std::vector<BYTE> data(65536);
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = 16384, type = 0, bytes = static_cast<DWORD>(data.size());
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data.data(), &bytes) !=
            ERROR_SUCCESS)
            break;
        const auto* text = reinterpret_cast<const wchar_t*>(data.data());
        if (type == REG_SZ)
            rows.emplace_back(path, std::wstring(name, nameLength),
                              std::wstring(text, wcsnlen(text, bytes / sizeof(wchar_t))));
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = 16384;
        if (RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        HKEY child = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &child) != ERROR_SUCCESS)
            continue;
        const Key below(child);
        Collect(below.get(), path.empty() ? name : path + L"\\" + name, rows);
    }
}

std::wstring Replaced(std::wstring text, const std::wstring& what, const std::wstring& by) {
    for (auto at = text.find(what); at != std::wstring::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

std::string Utf8(const std::wstring& text) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), bytes,
                        nullptr, nullptr);
    return out;
}

// The rows that registering the DLL writes, into a registry key of this
// process's own; empty, with a message, when it cannot.
bool RowsOf(const wchar_t* dll, std::vector<Row>& rows) {
    HMODULE module = LoadLibraryW(dll);
    if (!module) {
        std::fprintf(stderr, "registry_rows: %ls does not load (error %lu)\n", dll, GetLastError());
        return false;
    }
    auto registerServer = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllRegisterServer")));
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(module, path, 32768);
    const std::wstring scratch =
        L"Software\\Orvane registry rows " + std::to_wstring(GetCurrentProcessId());
    HKEY root = nullptr;
    RegDeleteTreeW(HKEY_CURRENT_USER, scratch.c_str());
    bool done = registerServer && length &&
                RegCreateKeyExW(HKEY_CURRENT_USER, scratch.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &root, nullptr) == ERROR_SUCCESS;
    if (done) {
        RegOverridePredefKey(HKEY_CLASSES_ROOT, root);
        const HRESULT status = registerServer();
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        done = SUCCEEDED(status);
        if (done)
            Collect(root, L"", rows);
        else
            std::fprintf(stderr, "registry_rows: DllRegisterServer of %ls failed (0x%08lX)\n", dll,
                         static_cast<unsigned long>(status));
        RegCloseKey(root);
    } else {
        std::fprintf(stderr, "registry_rows: %ls cannot be registered into a key of its own\n",
                     dll);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, scratch.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, scratch.c_str());
    const std::wstring modulePath(path, length);
    for (auto& [key, name, data] : rows)
        data = Replaced(data, modulePath, L"[#module]");
    FreeLibrary(module);
    return done;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: registry_rows OUTPUT DLL...\n");
        return 2;
    }
    std::string text;
    for (int i = 2; i < argc; ++i) {
        std::vector<Row> rows;
        if (!RowsOf(argv[i], rows))
            return 1;
        std::wstring file = argv[i];
        file = file.substr(file.find_last_of(L"\\/") + 1);
        std::sort(rows.begin(), rows.end());
        for (const auto& [key, name, data] : rows)
            text += Utf8(file + L"\t" + key + L"\t" + name + L"\t" + data) + "\n";
    }
    FILE* out = _wfopen(argv[1], L"wb");
    if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out)) {
        std::fprintf(stderr, "registry_rows: %ls cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
