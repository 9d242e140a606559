// The private registry of a test on Linux: the platform's registry file in a
// temporary XDG_DATA_HOME, and modules loaded with the dynamic linker.
#include "orvcom/com_error.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "support/registry_sandbox.h"

#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace orv::testing {

RegistrySandbox::RegistrySandbox() {
    environment_.Set("XDG_DATA_HOME", folder().string());
}

RegistrySandbox::~RegistrySandbox() = default;

std::string RegistryFileBytes() {
    std::ifstream in(com::registry::FilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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

} // namespace orv::testing
