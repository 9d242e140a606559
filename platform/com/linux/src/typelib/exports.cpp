// The exported type library functions, each one boundary: failures come back
// as their status with error information.
#include "orvcom/com_error.h"
#include "orvcom/resources.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "orvcom/type_library_description.h"
#include "orvcom/type_library_registration.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {
using namespace orv::com;

constexpr std::u16string_view Source = u"TypeLib";

std::filesystem::path PathOf(LPCOLESTR text) {
    return std::filesystem::path(Utf16ToUtf8(text));
}

bool NamesGuid(const std::u16string& text, REFGUID guid) {
    GUID parsed{};
    return CLSIDFromString(text.c_str(), &parsed) == S_OK && parsed == guid;
}

[[noreturn]] void CannotLoad(const std::filesystem::path& path, std::u16string_view why) {
    throw ComError(TYPE_E_CANTLOADLIBRARY, path.u16string() + u": " + std::u16string(why));
}

std::vector<std::byte> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        CannotLoad(path, u"cannot be opened");
    std::vector<char> text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    if (file.bad())
        CannotLoad(path, u"cannot be read");
    const auto bytes = std::as_bytes(std::span(text));
    return {bytes.begin(), bytes.end()};
}

bool IsElf(std::span<const std::byte> bytes) {
    constexpr unsigned char magic[4] = {0x7F, 'E', 'L', 'F'};
    return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
}

typelib::LibraryDescription LoadDescription(const std::filesystem::path& path) {
    std::ifstream probe(path, std::ios::binary);
    char start[4] = {};
    if (!probe || !probe.read(start, sizeof start) || !IsElf(std::as_bytes(std::span(start)))) {
        const auto image = ReadFile(path);
        if (!typelib::LooksLikeImage(image))
            CannotLoad(path, u"is neither a type library nor a module");
        return typelib::ReadImage(image);
    }
    const auto module = resources::OfFile(path);
    const auto image = module.directory().Find(resources::TypeLib, 1);
    if (!image)
        CannotLoad(path, u"carries no type library");
    return typelib::ReadImage(*image);
}

template <class Body> [[nodiscard]] HRESULT OutLibrary(ITypeLib** pptlib, Body&& body) {
    if (!pptlib)
        return E_INVALIDARG;
    *pptlib = nullptr;
    return Guarded(Source, [&] { *pptlib = body().detach(); });
}
} // namespace

HRESULT LoadTypeLib(LPCOLESTR szFile, ITypeLib** pptlib) {
    return OutLibrary(pptlib, [&] {
        if (!szFile || !*szFile)
            throw ComError(E_INVALIDARG, u"No type library file named");
        return typelib::Serve(LoadDescription(PathOf(szFile)));
    });
}

HRESULT LoadRegTypeLib(REFGUID rguid, WORD wVerMajor, WORD wVerMinor, LCID lcid,
                       ITypeLib** pptlib) {
    return OutLibrary(pptlib, [&] {
        auto path = registry::Read(typelib::PathKey(rguid, wVerMajor, wVerMinor, lcid, SYS_WIN64));
        if (!path && lcid != 0)
            path = registry::Read(typelib::PathKey(rguid, wVerMajor, wVerMinor, 0, SYS_WIN64));
        if (!path)
            throw ComError(TYPE_E_LIBNOTREGISTERED, u"The type library is not registered");
        ComPtr<ITypeLib> library;
        ThrowIfFailed(LoadTypeLib(path->c_str(), library.put()));
        return library;
    });
}

HRESULT RegisterTypeLib(ITypeLib* ptlib, LPCOLESTR szFullPath, LPCOLESTR szHelpDir) {
    return Guarded(Source, [&] {
        if (!ptlib || !szFullPath || !*szFullPath)
            throw ComError(E_INVALIDARG, u"A library and its full path are needed");
        const std::u16string_view path(szFullPath);
        if (!std::filesystem::path(path).is_absolute())
            throw ComError(E_INVALIDARG, u"The type library's path must be absolute");
        registry::Write(typelib::RegistrationValues(
            *ptlib, path, szHelpDir ? std::u16string_view(szHelpDir) : std::u16string_view()));
    });
}

// The library's interfaces are found by loading it from where it was
// registered; an Interface key that another library has taken over since is
// left alone.
HRESULT UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID lcid,
                          SYSKIND syskind) {
    return Guarded(Source, [&] {
        const auto path =
            registry::Read(typelib::PathKey(libID, wVerMajor, wVerMinor, lcid, syskind));
        if (!path)
            throw ComError(TYPE_E_LIBNOTREGISTERED, u"The type library is not registered");
        ComPtr<ITypeLib> library;
        ThrowIfFailed(LoadTypeLib(path->c_str(), library.put()));
        std::vector<std::u16string> keys = {typelib::VersionKey(libID, wVerMajor, wVerMinor)};
        for (const IID& iid : typelib::RegisteredInterfaces(*library)) {
            const auto key = typelib::InterfaceKey(iid);
            const auto owner = registry::Read(key + u"\\TypeLib");
            if (owner && NamesGuid(*owner, libID))
                keys.push_back(key);
        }
        registry::RemoveTrees(keys);
    });
}
