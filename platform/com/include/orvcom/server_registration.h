// What an in-process server serves and registers, described once as data:
// its class table and the type library it carries. DllGetClassObject finds a
// class in the table; DllRegisterServer writes the keys made from the
// description and DllUnregisterServer removes them; an installer's registry
// rows are what DllRegisterServer writes.
//
// For a module of version M.N, each class with ProgID P writes
//   CLSID\{clsid}                 the description, with ProgID = P.M,
//                                 VersionIndependentProgID = P, Version = M.N
//                                 and, in a module with a type library,
//                                 TypeLib = {libid}
//   CLSID\{clsid}\InprocServer32  the module's path, ThreadingModel Apartment
//   P and P.M                     the description, CLSID = {clsid}; P has
//                                 CurVer = P.M
// and its type library L, of version M.N too,
//   TypeLib\{L}\M.N               its description, FLAGS 0, and 0\<platform>
//                                 the module's path ("win32", "win64")
//   Interface\{iid}               each interface's name, its marshaller as
//                                 ProxyStubClsid and ProxyStubClsid32, and
//                                 TypeLib {L} with Version M.N
//
// Where the system keeps a registry view per bitness (64-bit Windows: CLSID
// and Interface keys apart, the rest shared), unregistering removes this
// bitness's keys, and the shared ones only where no server of the other
// bitness is registered for them.
#pragma once

#include "orvcom/class_factory.h"
#include "orvcom/com_error.h"
#include "orvcom/registry.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv::com {

struct ModuleInterface {
    const IID* iid;
    std::string_view name;
    // A dispatch interface only, marshalled through IDispatch; any other
    // through its type information.
    bool dispatchOnly = false;
};

struct ModuleTypeLibrary {
    const GUID* libid;
    std::string_view description;
    std::span<const ModuleInterface> interfaces;
};

struct ServerModule {
    WORD majorVersion;
    WORD minorVersion;
    std::span<const ModuleClass> classes;
    const ModuleTypeLibrary* typeLibrary = nullptr;
};

// What registering module, loaded from modulePath, writes.
ORV_API std::vector<registry::Value> RegistrationValues(const ServerModule& module,
                                                        const std::filesystem::path& modulePath);
// DllRegisterServer and DllUnregisterServer of module; both throw ComError.
ORV_API void RegisterServer(const ServerModule& module, const std::filesystem::path& modulePath);
ORV_API void UnregisterServer(const ServerModule& module);

// The path of the shared object that contains address.
ORV_API std::filesystem::path ModulePathOf(const void* address);

// The path of the module whose code calls it, whatever else the process has
// loaded: the anchor has internal linkage, so each module holds its own copy,
// which no other module's export can stand in for (an exported name such as
// DllRegisterServer resolves to the first module that exports it).
[[maybe_unused]] static std::filesystem::path ThisModulePath() {
    static const char anchor = 0;
    return ModulePathOf(&anchor);
}

ORV_API std::u16string GuidText(REFGUID guid); // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"

} // namespace orv::com

// Defines the four exports of the in-process server that module (an
// orv::com::ServerModule) describes; a failure names source as its origin.
#define ORV_SERVER_EXPORTS(module, source)                                                         \
    STDAPI DllGetClassObject(orv::com::ExportedClassId rclsid, orv::com::ExportedInterfaceId riid, \
                             void** ppv) {                                                         \
        return orv::com::GetClassObjectFrom((module).classes, rclsid, riid, ppv);                  \
    }                                                                                              \
    STDAPI DllCanUnloadNow() {                                                                     \
        return orv::com::ModuleLocks() == 0 ? S_OK : S_FALSE;                                      \
    }                                                                                              \
    STDAPI DllRegisterServer() {                                                                   \
        return orv::com::Guarded(                                                                  \
            source, [] { orv::com::RegisterServer(module, orv::com::ThisModulePath()); });         \
    }                                                                                              \
    STDAPI DllUnregisterServer() {                                                                 \
        return orv::com::Guarded(source, [] { orv::com::UnregisterServer(module); });              \
    }
