#include "support/registry_sandbox.h"

#include "orvcom/com_error.h"
#include "orvcom/ole_text.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"

namespace orv::testing {

std::vector<com::registry::Value> ClassRegistrationValues(const CLSID& clsid,
                                                          const char16_t* progId,
                                                          const char16_t* description,
                                                          const std::filesystem::path& modulePath) {
    const com::ModuleClass classes[] = {{&clsid, progId, description, nullptr}};
    return com::RegistrationValues({1, 0, classes}, modulePath);
}

std::filesystem::path LibraryPath() {
    return ORV_TEST_LIBRARY_PATH;
}
std::filesystem::path ProvidersPath() {
    return ORV_TEST_PROVIDERS_PATH;
}

RegisteredModules::RegisteredModules(Which which) {
    if (which == LibraryAndProviders)
        RegisterModule(LibraryPath());
    RegisterModule(ProvidersPath());
}

StandIn::StandIn(const char16_t* progId, const CLSID& clsid, com::InstanceCreator create) {
    com::registry::Write({{std::u16string(progId) + u"\\CLSID", u"", com::GuidText(clsid)}});
    auto factory = com::MakeObject<com::ClassFactory>(create);
    com::ThrowIfFailed(CoRegisterClassObject(clsid, factory.get(), CLSCTX_INPROC_SERVER,
                                             REGCLS_MULTIPLEUSE, &cookie_));
}

StandIn::~StandIn() {
    CoRevokeClassObject(cookie_);
}

com::ComPtr<_CAudioFormat> CreateAudioFormat() {
    CLSID clsid{};
    com::ThrowIfFailed(CLSIDFromProgID(com::OleText(ProgID_CAudioFormat), &clsid));
    com::ComPtr<_CAudioFormat> format;
    com::ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID__CAudioFormat,
                                        format.put_void()));
    return format;
}

} // namespace orv::testing
