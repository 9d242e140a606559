// The providers module is an in-process server like any other: its classes
// are found through the class registry by ProgID.
#include "orvcom/class_factory.h"
#include "orvcom/com_error.h"
#include "orvcom/server_registration.h"
#include "outside/create.h"
#include "providers/provider_classes.h"

#include <iterator>
#include <vector>

namespace {

using namespace orv;

const providers::ProviderClass ServiceClasses[] = {
    {&CLSID_WmaProfileComponent, ProgID_WmaProfileComponent, u"WMA profile component",
     &providers::CreateWmaProfileComponent},
    {&CLSID_FileServices, ProgID_FileServices, u"File services", &providers::CreateFileServices},
    {&CLSID_TextServices, ProgID_TextServices, u"Text services", &providers::CreateTextServices},
    {&CLSID_ListControlServices, ProgID_ListControlServices, u"List control services",
     &providers::CreateListControlServices},
};

// Every class of the module, the codec component's first where it is built.
const std::vector<providers::ProviderClass>& ModuleClasses() {
    static const auto classes = [] {
        const auto codec = providers::CodecClasses();
        std::vector<providers::ProviderClass> all(codec.begin(), codec.end());
        all.insert(all.end(), std::begin(ServiceClasses), std::end(ServiceClasses));
        return all;
    }();
    return classes;
}

const std::vector<com::ClassEntry>& ClassEntries() {
    static const auto entries = [] {
        std::vector<com::ClassEntry> all;
        for (const auto& entry : ModuleClasses())
            all.push_back({entry.clsid, entry.create});
        return all;
    }();
    return entries;
}

std::vector<com::ServerClass> ServerClasses() {
    std::vector<com::ServerClass> entries;
    for (const auto& entry : ModuleClasses())
        entries.push_back({*entry.clsid, entry.progId, entry.description});
    return entries;
}

} // namespace

STDAPI DllGetClassObject(com::ExportedClassId rclsid, com::ExportedInterfaceId riid, void** ppv) {
    return com::GetClassObjectFrom(ClassEntries(), rclsid, riid, ppv);
}

STDAPI DllCanUnloadNow() {
    return com::ModuleLocks() == 0 ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer() {
    return com::Guarded(u"orvproviders", [] {
        const auto path = com::ThisModulePath();
        std::vector<com::registry::Value> values;
        for (const auto& entry : ServerClasses()) {
            auto more = com::ServerClassValues(entry, path);
            values.insert(values.end(), more.begin(), more.end());
        }
        com::registry::Write(values);
    });
}

STDAPI DllUnregisterServer() {
    return com::Guarded(u"orvproviders", [] {
        std::vector<std::u16string> keys;
        for (const auto& entry : ServerClasses()) {
            auto more = com::ServerClassKeys(entry);
            keys.insert(keys.end(), more.begin(), more.end());
        }
        com::registry::RemoveTrees(keys);
    });
}
