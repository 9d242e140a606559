// The exported type library functions, each one boundary: failures come back
// as their status with error information.
#include "orvcom/com_error.h"
#include "orvcom/files.h"
#include "orvcom/resources.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "orvcom/type_library_description.h"
#include "orvcom/type_library_registration.h"

#include <cstring>

namespace {
using namespace orv::com;

constexpr std::u16string_view Source = u"TypeLib";

bool NamesGuid(const std::u16string& text, REFGUID guid) {
    GUID parsed{};
    return CLSIDFromString(text.c_str(), &parsed) == S_OK && parsed == guid;
}

[[noreturn]] void CannotLoad(const std::filesystem::path& path, std::u16string_view why) {
    throw ComError(TYPE_E_CANTLOADLIBRARY, PathText(path) + u": " + std::u16string(why));
}

// Type library images are small; anything larger is no image of ours.
constexpr std::uint64_t MaxImageBytes = 16 * 1024 * 1024;

std::vector<std::byte> ReadImage(const files::ReadOnlyFile& file,
                                 const std::filesystem::path& path) {
    if (file.size() > MaxImageBytes)
        CannotLoad(path, u"is larger than 16 MB, so it is no type library");
    std::vector<std::byte> image(static_cast<std::size_t>(file.size()));
    std::string reason;
    const auto got = file.ReadAt(
        0, std::span(reinterpret_cast<std::uint8_t*>(image.data()), image.size()), reason);
    if (!got)
        CannotLoad(path, u"cannot be read: " + Utf8ToUtf16(reason));
    image.resize(*got);
    return image;
}

bool IsElf(const files::ReadOnlyFile& file) {
    constexpr unsigned char magic[4] = {0x7F, 'E', 'L', 'F'};
    std::uint8_t start[4] = {};
    std::string reason;
    const auto got = file.ReadAt(0, start, reason);
    return got == sizeof start && std::memcmp(start, magic, sizeof start) == 0;
}

// A type library image, or a module carrying one as resource TYPELIB 1.
typelib::LibraryDescription LoadDescription(const std::filesystem::path& path) {
    const files::ReadOnlyFile file = resources::OpenModuleFile(path);
    if (!IsElf(file)) {
        const auto image = ReadImage(file, path);
        if (!typelib::LooksLikeImage(image))
            CannotLoad(path, u"is neither a type library nor a module");
        return typelib::ReadImage(image);
    }
    const auto module = resources::OfFile(file, path);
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
        return typelib::Serve(LoadDescription(PathOfText(szFile)));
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
        if (!PathOfText(path).is_absolute())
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
