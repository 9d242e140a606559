/*
 * Builds the registry keys and values that describe a type library and its interfaces, and returns
 * them without writing anything itself. RegistrationValues reads the library through ITypeLib and
 * ITypeInfo, so it works with any implementation of them. RegisteredInterfaces walks the library
 * with the same ForEachInterface, so both cover the same set of interfaces. A failing COM call
 * surfaces as an exception, and no partial list is returned.
 */
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/com_ptr.h"
#include "orvcom/server_registration.h"
#include "orvcom/text.h"
#include "orvcom/type_library_registration.h"

#include <cstdio>
#include <filesystem>

namespace orv::com::typelib {

namespace {
// Lowercase, without prefix or padding: 0x409 becomes 409. Eight digits and the terminator fit
// easily in the buffer.
std::u16string Hex(std::uint32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(number));
    return Utf8ToUtf16(text);
}

// Both parts are hexadecimal, so version 1.10 is spelled 1.a in the key.
std::u16string VersionText(WORD major, WORD minor) {
    return Hex(major) + u"." + Hex(minor);
}

struct LibraryAttributes {
    GUID guid;
    LCID lcid;
    WORD major, minor, flags;
};

LibraryAttributes AttributesOf(ITypeLib& library) {
    TLIBATTR* attributes = nullptr;
    ThrowIfFailed(library.GetLibAttr(&attributes));
    // Copied before the release, since the pointer must not be used once the structure has been
    // given back. SummaryOf follows the same order.
    const LibraryAttributes copy{attributes->guid, attributes->lcid, attributes->wMajorVerNum,
                                 attributes->wMinorVerNum, attributes->wLibFlags};
    library.ReleaseTLibAttr(attributes);
    return copy;
}

struct TypeSummary {
    TYPEKIND kind;
    GUID guid;
};

TypeSummary SummaryOf(ITypeInfo& info) {
    TYPEATTR* attributes = nullptr;
    ThrowIfFailed(info.GetTypeAttr(&attributes));
    const TypeSummary summary{attributes->typekind, attributes->guid};
    info.ReleaseTypeAttr(attributes);
    return summary;
}

// The interface types of the library, with their type information.
template <class Visit> void ForEachInterface(ITypeLib& library, Visit&& visit) {
    const UINT count = library.GetTypeInfoCount();
    for (UINT index = 0; index < count; ++index) {
        ComPtr<ITypeInfo> info;
        ThrowIfFailed(library.GetTypeInfo(index, info.put()));
        const TypeSummary summary = SummaryOf(*info);
        // Enumerations, coclasses and other kinds are skipped. The visitor may use the ITypeInfo
        // only during the call unless it takes a reference of its own.
        if (summary.kind == TKIND_INTERFACE || summary.kind == TKIND_DISPATCH)
            visit(*info, summary.guid);
    }
}
} // namespace

std::u16string VersionKey(REFGUID libid, WORD major, WORD minor) {
    return u"TypeLib\\" + GuidText(libid) + u"\\" + VersionText(major, minor);
}

// The locale is hexadecimal too: version 1.0 with locale 0x409 gives a path that ends in 1.0, then
// 409, then the platform name.
std::u16string PathKey(REFGUID libid, WORD major, WORD minor, LCID lcid, SYSKIND kind) {
    if (kind != SYS_WIN64)
        throw ComError(E_INVALIDARG, u"Only 64-bit type libraries are registered here");
    return VersionKey(libid, major, minor) + u"\\" + Hex(lcid) + u"\\" +
           std::u16string(registry::TypeLibraryPlatform());
}

std::u16string InterfaceKey(REFIID iid) {
    return u"Interface\\" + GuidText(iid);
}

std::vector<registry::Value> RegistrationValues(ITypeLib& library, std::u16string_view path,
                                                std::u16string_view helpDir) {
    const LibraryAttributes attributes = AttributesOf(library);
    Bstr name, doc;
    // Index -1 asks for the documentation of the library itself rather than of one of its types.
    ThrowIfFailed(library.GetDocumentation(-1, name.put(), doc.put(), nullptr, nullptr));
    const std::u16string versionKey =
        VersionKey(attributes.guid, attributes.major, attributes.minor);
    // Without a help directory, the folder that holds the library file is used.
    const std::u16string help =
        helpDir.empty() ? PathText(PathOfText(path).parent_path()) : std::u16string(helpDir);
    std::vector<registry::Value> values = {
        {versionKey, u"", doc.view().empty() ? name.str() : doc.str()},
        {PathKey(attributes.guid, attributes.major, attributes.minor, attributes.lcid, SYS_WIN64),
         u"", std::u16string(path)},
        {versionKey + u"\\FLAGS", u"", DecimalText(attributes.flags)},
        {versionKey + u"\\HELPDIR", u"", help},
    };
    const std::u16string libid = GuidText(attributes.guid);
    const std::u16string version = VersionText(attributes.major, attributes.minor);
    ForEachInterface(library, [&](ITypeInfo& info, const GUID& iid) {
        Bstr interfaceName;
        ThrowIfFailed(
            info.GetDocumentation(MEMBERID_NIL, interfaceName.put(), nullptr, nullptr, nullptr));
        const std::u16string key = InterfaceKey(iid);
        values.push_back({key, u"", interfaceName.str()});
        values.push_back({key + u"\\ProxyStubClsid32", u"", GuidText(CLSID_PSOAInterface)});
        values.push_back({key + u"\\TypeLib", u"", libid});
        // An interface can outlive one version of its library, so the version is stored beside the
        // library id to tell which one describes it.
        values.push_back({key + u"\\TypeLib", u"Version", version});
    });
    return values;
}

// Returns the ids in library order, and an id shared by two types appears twice.
std::vector<IID> RegisteredInterfaces(ITypeLib& library) {
    std::vector<IID> interfaces;
    ForEachInterface(library, [&](ITypeInfo&, const GUID& iid) { interfaces.push_back(iid); });
    return interfaces;
}

} // namespace orv::com::typelib
