// A loaded module's own path and resources, from the module handle that
// contains an address.
#include "orvcom/com_error.h"
#include "orvcom/ole_text.h"
#include "orvcom/resources.h"
#include "orvcom/server_registration.h"

#include <vector>

namespace orv::com {

namespace {

HMODULE ModuleOf(const void* address) {
    HMODULE module = nullptr;
    // Unchanged refcount: the caller's module holds the address, so it stays loaded.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        throw ComError(E_FAIL, u"No loaded module contains that address");
    return module;
}

} // namespace

std::filesystem::path ModulePathOf(const void* address) {
    const HMODULE module = ModuleOf(address);
    // Paths may exceed MAX_PATH; the buffer grows until the whole path fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            throw ComError(HRESULT_FROM_WIN32(GetLastError()),
                           u"The module's path cannot be found");
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

namespace resources {

std::optional<std::span<const std::byte>> Directory::Find(std::u16string_view type,
                                                          std::uint32_t id) const {
    const std::u16string typeName(type);
    HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), OleText(typeName));
    HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return std::nullopt;
    return std::span(static_cast<const std::byte*>(data), SizeofResource(module_, found));
}

Directory OfModule(const void* address) {
    return Directory(ModuleOf(address));
}

std::optional<std::u16string> StringOf(const void* address, std::uint32_t id) {
    // With no buffer, LoadStringW hands out the read-only text in the module.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(ModuleOf(address), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return std::nullopt;
    return std::u16string(TextOf(text, static_cast<std::size_t>(length)));
}

} // namespace resources

} // namespace orv::com
