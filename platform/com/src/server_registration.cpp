// The registry keys of an in-process server, made from its description as
// the documented registration of an in-process automation server lays them
// out.
#include "orvcom/server_registration.h"

#include "orvcom/com_error.h"
#include "orvcom/ole_text.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"

namespace orv::com {

std::u16string GuidText(REFGUID guid) {
    constexpr int chars = 38; // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    OLECHAR text[chars + 1];
    StringFromGUID2(guid, text, chars + 1);
    return std::u16string(TextOf(text, chars));
}

namespace {

// The marshallers of the standard automation proxies: through IDispatch, and
// through an interface's type information.
constexpr CLSID DispatchMarshaller = {
    0x00020420, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr CLSID TypeInfoMarshaller = {
    0x00020424, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

std::u16string VersionText(const ServerModule& module) {
    return DecimalText(module.majorVersion) + u"." + DecimalText(module.minorVersion);
}

std::u16string ClassKey(const ModuleClass& entry) {
    return u"CLSID\\" + GuidText(*entry.clsid);
}

bool HasProgId(const ModuleClass& entry) {
    return entry.progId && *entry.progId;
}

std::u16string VersionedProgId(const ServerModule& module, const ModuleClass& entry) {
    return std::u16string(entry.progId) + u"." + DecimalText(module.majorVersion);
}

std::u16string TypeLibraryKey(const ServerModule& module) {
    return u"TypeLib\\" + GuidText(*module.typeLibrary->libid) + u"\\" + VersionText(module);
}

std::u16string TypeLibraryPathKey(const ServerModule& module, std::u16string_view platform) {
    return TypeLibraryKey(module) + u"\\0\\" + std::u16string(platform);
}

std::u16string InterfaceKey(const ModuleInterface& entry) {
    return u"Interface\\" + GuidText(*entry.iid);
}

void AddClass(std::vector<registry::Value>& values, const ServerModule& module,
              const ModuleClass& entry, const std::u16string& path) {
    const std::u16string key = ClassKey(entry);
    values.insert(values.end(), {
                                    {key, u"", entry.description},
                                    {key + u"\\InprocServer32", u"", path},
                                    {key + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
                                    {key + u"\\Version", u"", VersionText(module)},
                                });
    if (module.typeLibrary)
        values.push_back({key + u"\\TypeLib", u"", GuidText(*module.typeLibrary->libid)});
    if (!HasProgId(entry))
        return;
    const std::u16string progId = entry.progId, versioned = VersionedProgId(module, entry);
    const std::u16string clsid = GuidText(*entry.clsid);
    values.insert(values.end(), {
                                    {key + u"\\ProgID", u"", versioned},
                                    {key + u"\\VersionIndependentProgID", u"", progId},
                                    {progId, u"", entry.description},
                                    {progId + u"\\CLSID", u"", clsid},
                                    {progId + u"\\CurVer", u"", versioned},
                                    {versioned, u"", entry.description},
                                    {versioned + u"\\CLSID", u"", clsid},
                                });
}

void AddTypeLibrary(std::vector<registry::Value>& values, const ServerModule& module,
                    const std::u16string& path) {
    const ModuleTypeLibrary& library = *module.typeLibrary;
    const std::u16string key = TypeLibraryKey(module);
    values.insert(values.end(),
                  {
                      {key, u"", Utf8ToUtf16(library.description)},
                      {key + u"\\FLAGS", u"", u"0"},
                      {TypeLibraryPathKey(module, registry::TypeLibraryPlatform()), u"", path},
                  });
    for (const ModuleInterface& entry : library.interfaces) {
        const std::u16string interfaceKey = InterfaceKey(entry);
        const std::u16string marshaller =
            GuidText(entry.dispatchOnly ? DispatchMarshaller : TypeInfoMarshaller);
        values.insert(values.end(),
                      {
                          {interfaceKey, u"", Utf8ToUtf16(entry.name)},
                          {interfaceKey + u"\\ProxyStubClsid", u"", marshaller},
                          {interfaceKey + u"\\ProxyStubClsid32", u"", marshaller},
                          {interfaceKey + u"\\TypeLib", u"", GuidText(*library.libid)},
                          {interfaceKey + u"\\TypeLib", u"Version", VersionText(module)},
                      });
    }
}

} // namespace

std::vector<registry::Value> RegistrationValues(const ServerModule& module,
                                                const std::filesystem::path& modulePath) {
    const std::u16string path = PathText(modulePath);
    std::vector<registry::Value> values;
    for (const ModuleClass& entry : module.classes)
        AddClass(values, module, entry, path);
    if (module.typeLibrary)
        AddTypeLibrary(values, module, path);
    return values;
}

void RegisterServer(const ServerModule& module, const std::filesystem::path& modulePath) {
    registry::Write(RegistrationValues(module, modulePath));
}

void UnregisterServer(const ServerModule& module) {
    // This bitness's keys first, then what both share, unless the other
    // bitness still has a server registered for it.
    std::vector<std::u16string> keys;
    for (const ModuleClass& entry : module.classes)
        keys.push_back(ClassKey(entry));
    if (module.typeLibrary) {
        for (const ModuleInterface& entry : module.typeLibrary->interfaces)
            keys.push_back(InterfaceKey(entry));
        keys.push_back(TypeLibraryPathKey(module, registry::TypeLibraryPlatform()));
    }
    for (const ModuleClass& entry : module.classes) {
        if (HasProgId(entry) && !registry::ReadOtherView(ClassKey(entry) + u"\\InprocServer32")) {
            keys.push_back(entry.progId);
            keys.push_back(VersionedProgId(module, entry));
        }
    }
    const std::u16string_view other = registry::OtherViewPlatform();
    if (module.typeLibrary && (other.empty() || !registry::Read(TypeLibraryPathKey(module, other))))
        keys.push_back(TypeLibraryKey(module));
    registry::RemoveTrees(keys);
}

} // namespace orv::com
