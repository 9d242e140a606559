// The four exports of the in-process server.
#include "audio_format_object.h"
#include "orvcom/class_factory.h"
#include "orvcom/com_error.h"
#include "orvcom/server_registration.h"
#include "registration.h"

using namespace orv;

namespace {
const com::ClassEntry Classes[] = {
    {&CLSID_CAudioFormat, &component::AudioFormatObject::CreateInstance},
};
} // namespace

STDAPI DllGetClassObject(com::ExportedClassId rclsid, com::ExportedInterfaceId riid, void** ppv) {
    return com::GetClassObjectFrom(Classes, rclsid, riid, ppv);
}

STDAPI DllCanUnloadNow() {
    return com::ModuleLocks() == 0 ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer() {
    return com::Guarded(u"orvcore1", [] { component::RegisterServer(); });
}

STDAPI DllUnregisterServer() {
    return com::Guarded(u"orvcore1", [] { component::UnregisterServer(); });
}
