// Scaffolding for the platform registry and activation, shared by the tests,
// the benchmarks and the fuzz targets: a private registry, the real modules
// registered into it, and stand-in classes registered in-process under the
// ProgIDs the library asks for.
#pragma once

#include "orvane/orvane.h"
#include "orvcom/class_factory.h"
#include "orvcom/com_ptr.h"
#include "orvcom/registry.h"
#include "support/environment.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orv::testing {

// Points XDG_DATA_HOME at a fresh temporary folder for its lifetime.
class RegistrySandbox {
public:
    RegistrySandbox();
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;
    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    TempFolder folder_;
    ScopedEnvironment environment_;
};

// Linux: the registry file as it is now, byte for byte; empty when there is
// none.
std::string RegistryFileBytes();

// What registering a module at modulePath that serves this one class writes.
std::vector<com::registry::Value> ClassRegistrationValues(const CLSID& clsid,
                                                          const char16_t* progId,
                                                          const char16_t* description,
                                                          const std::filesystem::path& modulePath);

// Paths of the built modules.
std::filesystem::path LibraryPath();
std::filesystem::path ProvidersPath();

// Loads the module (kept loaded) and calls its DllRegisterServer; throws
// std::runtime_error naming the module when either fails.
void RegisterModule(const std::filesystem::path& module);

// A private registry with the built modules registered in it, for a whole
// test program, benchmark or fuzz run.
class RegisteredModules {
public:
    enum Which { Providers, LibraryAndProviders };
    explicit RegisteredModules(Which which);
    const std::filesystem::path& folder() const { return sandbox_.folder(); }

private:
    RegistrySandbox sandbox_;
};

// A class object registered in-process for one ProgID; revoked on destruction.
class StandIn {
public:
    StandIn(const char16_t* progId, const CLSID& clsid, com::InstanceCreator create);
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

private:
    DWORD cookie_ = 0;
};

// CoCreateInstance of Orvane.CAudioFormat by its ProgID.
com::ComPtr<_CAudioFormat> CreateAudioFormat();

} // namespace orv::testing
