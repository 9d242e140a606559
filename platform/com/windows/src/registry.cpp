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
        if (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND)
            RegDeleteKeyW(HKEY_CLASSES_ROOT, OleText(key));
        else
            Fail(REGDB_E_WRITEREGDB, error, key);
    }
}

std::optional<std::u16string> Read(std::u16string_view key, std::u16string_view name) {
    const std::u16string keyText(key), nameText(name);
    DWORD bytes = 0;
    LSTATUS error = RegGetValueW(HKEY_CLASSES_ROOT, OleText(keyText), OleText(nameText),
                                 RRF_RT_REG_SZ, nullptr, nullptr, &bytes);
    while (error == ERROR_SUCCESS || error == ERROR_MORE_DATA) {
        std::u16string data(bytes / sizeof(char16_t), u'\0');
        error = RegGetValueW(HKEY_CLASSES_ROOT, OleText(keyText), OleText(nameText), RRF_RT_REG_SZ,
                             nullptr, OleText(data.data()), &bytes);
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

} // namespace orv::com::registry
