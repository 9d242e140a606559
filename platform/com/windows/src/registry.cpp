// The class registry is the system's: the same keys, under HKEY_CLASSES_ROOT.
#include "orvcom/registry.h"

#include "orvcom/com_error.h"
#include "orvcom/ole_text.h"
#include "orvcom/text.h"

namespace orv::com::registry {

namespace {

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

[[noreturn]] void Fail(HRESULT status, LSTATUS error, std::u16string_view key) {
    throw ComError(status, u"The registry refused key " + std::u16string(key) + u" (error " +
                               DecimalText(error) + u")");
}

void RefuseEmpty(std::u16string_view key) {
    if (key.empty())
        throw ComError(E_INVALIDARG, u"A registry key must be named");
}

bool IsEmpty(const std::u16string& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, OleText(key), 0, KEY_QUERY_VALUE, &opened) !=
        ERROR_SUCCESS)
        return false;
    const Key open(opened);
    DWORD keys = 0, values = 0;
    return RegQueryInfoKeyW(open.get(), nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values,
                            nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           keys == 0 && values == 0;
}

// The keys above key that its removal left empty, nearest first, up to the
// top-level key.
void RemoveEmptiedParents(std::u16string key) {
    for (auto cut = key.rfind(u'\\'); cut != std::u16string::npos; cut = key.rfind(u'\\')) {
        key.resize(cut);
        if (key.find(u'\\') == std::u16string::npos || !IsEmpty(key) ||
            RegDeleteKeyW(HKEY_CLASSES_ROOT, OleText(key)) != ERROR_SUCCESS)
            return;
    }
}

// The flag that opens a key in the other bitness's view, where there is one.
std::optional<REGSAM> OtherView() {
    if constexpr (sizeof(void*) == 8) {
        return KEY_WOW64_32KEY;
    } else {
        BOOL underWow64 = FALSE;
        if (IsWow64Process(GetCurrentProcess(), &underWow64) && underWow64)
            return KEY_WOW64_64KEY;
        return std::nullopt;
    }
}

std::optional<std::u16string> ReadIn(REGSAM view, std::u16string_view key,
                                     std::u16string_view name) {
    const std::u16string keyText(key), nameText(name);
    HKEY opened = nullptr;
    LSTATUS error =
        RegOpenKeyExW(HKEY_CLASSES_ROOT, OleText(keyText), 0, KEY_QUERY_VALUE | view, &opened);
    if (error == ERROR_FILE_NOT_FOUND)
        return std::nullopt;
    if (error != ERROR_SUCCESS)
        throw ComError(REGDB_E_READREGDB, u"The registry cannot be read at key " + keyText);
    const Key open(opened);
    DWORD bytes = 0;
    error = RegGetValueW(open.get(), nullptr, OleText(nameText), RRF_RT_REG_SZ, nullptr, nullptr,
                         &bytes);
    while (error == ERROR_SUCCESS || error == ERROR_MORE_DATA) {
        std::u16string data(bytes / sizeof(char16_t), u'\0');
        error = RegGetValueW(open.get(), nullptr, OleText(nameText), RRF_RT_REG_SZ, nullptr,
                             OleText(data.data()), &bytes);
        if (error == ERROR_SUCCESS) {
            data.resize(bytes / sizeof(char16_t));
            while (!data.empty() && data.back() == u'\0')
                data.pop_back();
            return data;
        }
    }
    if (error == ERROR_FILE_NOT_FOUND)
        return std::nullopt;
    throw ComError(REGDB_E_READREGDB, u"The registry cannot be read at key " + keyText);
}

} // namespace

void Write(const std::vector<Value>& values) {
    for (const Value& value : values) {
        RefuseEmpty(value.key);
        HKEY opened = nullptr;
        LSTATUS error = RegCreateKeyExW(HKEY_CLASSES_ROOT, OleText(value.key), 0, nullptr, 0,
                                        KEY_SET_VALUE, nullptr, &opened, nullptr);
        if (error != ERROR_SUCCESS)
            Fail(REGDB_E_WRITEREGDB, error, value.key);
        const Key key(opened);
        const auto bytes = static_cast<DWORD>((value.data.size() + 1) * sizeof(char16_t));
        error = RegSetValueExW(key.get(), value.name.empty() ? nullptr : OleText(value.name), 0,
                               REG_SZ, reinterpret_cast<const BYTE*>(value.data.c_str()), bytes);
        if (error != ERROR_SUCCESS)
            Fail(REGDB_E_WRITEREGDB, error, value.key);
    }
}

void RemoveTrees(const std::vector<std::u16string>& keys) {
    for (const auto& key : keys) {
        RefuseEmpty(key);
        const LSTATUS error = RegDeleteTreeW(HKEY_CLASSES_ROOT, OleText(key));
        if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND)
            Fail(REGDB_E_WRITEREGDB, error, key);
        RegDeleteKeyW(HKEY_CLASSES_ROOT, OleText(key));
        RemoveEmptiedParents(key);
    }
}

std::optional<std::u16string> Read(std::u16string_view key, std::u16string_view name) {
    return ReadIn(0, key, name);
}

std::u16string_view TypeLibraryPlatform() {
    return sizeof(void*) == 8 ? u"win64" : u"win32";
}

std::u16string_view OtherViewPlatform() {
    if (!OtherView())
        return {};
    return sizeof(void*) == 8 ? u"win32" : u"win64";
}

std::optional<std::u16string> ReadOtherView(std::u16string_view key, std::u16string_view name) {
    const auto view = OtherView();
    if (!view)
        return std::nullopt;
    return ReadIn(*view, key, name);
}

} // namespace orv::com::registry
