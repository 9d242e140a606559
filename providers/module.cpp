// The providers module is an in-process server like any other: its classes
// are found through the class registry by ProgID.
#include "orvcom/class_factory.h"
#include "orvcom/com_error.h"
#include "orvcom/server_registration.h"
#include "outside/create.h"
#include "providers/provider_classes.h"

namespace {

using namespace orv;

const com::ClassEntry Classes[] = {
    {&CLSID_AudioCodecComponent, &providers::CreateAudioCodecComponent},
    {&CLSID_WmaProfileComponent, &providers::CreateWmaProfileComponent},
    {&CLSID_FileServices, &providers::CreateFileServices},
    {&CLSID_TextServices, &providers::CreateTextServices},
    {&CLSID_ListControlServices, &providers::CreateListControlServices},
};

std::vector<com::ServerClass> ServerClasses() {
    return {
        {CLSID_AudioCodecComponent, ProgID_AudioCodecComponent, u"Audio file and codec component"},
        {CLSID_WmaProfileComponent, ProgID_WmaProfileComponent, u"WMA profile component"},
        {CLSID_FileServices, ProgID_FileServices, u"File services"},
        {CLSID_TextServices, ProgID_TextServices, u"Text services"},
        {CLSID_ListControlServices, ProgID_ListControlServices, u"List control services"},
    };
}

} // namespace

STDAPI DllGetClassObject(com::ExportedClassId rclsid, com::ExportedInterfaceId riid, void** ppv) {
    return com::GetClassObjectFrom(Classes, rclsid, riid, ppv);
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
