#include "module_handle.h"
#include "orvcom/ole_text.h"
#include "orvcom/resources.h"

namespace orv::com::resources {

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

} // namespace orv::com::resources
