// What an in-process server writes into the class registry for one class:
// CLSID\{clsid} (the description), CLSID\{clsid}\InprocServer32 (the module
// path, ThreadingModel "Apartment"), CLSID\{clsid}\ProgID, and
// <ProgID>\CLSID pointing back.
#pragma once

#include "orvcom/registry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orv::com {

struct ServerClass {
    CLSID clsid;
    std::u16string progId;
    std::u16string description;
};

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

ORV_API std::vector<registry::Value> ServerClassValues(const ServerClass& entry,
                                                       const std::filesystem::path& modulePath);
ORV_API std::vector<std::u16string> ServerClassKeys(const ServerClass& entry);
ORV_API std::u16string GuidText(REFGUID guid); // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"

} // namespace orv::com
