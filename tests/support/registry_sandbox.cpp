#include "support/registry_sandbox.h"

#include "orvcom/com_error.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"

#include <cstdlib>
#include <dlfcn.h>
#include <stdexcept>

namespace orv::testing {

RegistrySandbox::RegistrySandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
    if (const char* old = std::getenv("XDG_DATA_HOME")) {
        previous_ = old;
        hadPrevious_ = true;
    }
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
}

RegistrySandbox::~RegistrySandbox() {
    if (hadPrevious_)
        setenv("XDG_DATA_HOME", previous_.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path LibraryPath() {
    return ORV_TEST_LIBRARY_PATH;
}
std::filesystem::path ProvidersPath() {
    return ORV_TEST_PROVIDERS_PATH;
}

void RegisterModule(const std::filesystem::path& module) {
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw std::runtime_error("cannot load " + module.string() + ": " + dlerror());
    auto registerServer =
        reinterpret_cast<PFN_DllRegisterServer>(dlsym(handle, "DllRegisterServer"));
    if (!registerServer)
        throw std::runtime_error(module.string() + " exports no DllRegisterServer");
    if (const HRESULT hr = registerServer(); FAILED(hr))
        throw std::runtime_error("cannot register " + module.string() + ": " +
                                 com::ComError(hr, {}).what());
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
    com::ThrowIfFailed(CLSIDFromProgID(ProgID_CAudioFormat, &clsid));
    com::ComPtr<_CAudioFormat> format;
    com::ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID__CAudioFormat,
                                        format.put_void()));
    return format;
}

} // namespace orv::testing
