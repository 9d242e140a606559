// Test scaffolding for the platform registry and activation: a private
// registry per test, the real modules registered into it, and stand-in
// classes registered in-process under the ProgIDs the library asks for.
#pragma once

#include <filesystem>
#include <string>

#include "orvcom/class_factory.h"
#include "orvcom/com_ptr.h"
#include "orvane/orvane.h"

namespace orv::testing {

// Points XDG_DATA_HOME at a fresh temporary folder for its lifetime.
class RegistrySandbox {
public:
    RegistrySandbox();
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// Paths of the built modules.
std::filesystem::path LibraryPath();
std::filesystem::path ProvidersPath();

// Loads the module and calls its DllRegisterServer; fails the test otherwise.
void RegisterModule(const std::filesystem::path& module);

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
