// orvane register and orvane unregister: the in-process servers' own
// DllRegisterServer and DllUnregisterServer, for the library and the providers.
#include "command.h"
#include "error_text.h"
#include "module_location.h"
#include "orvane/orvane.h"
#include "orvcom/com_error.h"
#include "orvcom/com_ptr.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "outside/audio_codec_component.h"
#include "outside/file_services.h"
#include "outside/list_control_services.h"
#include "outside/text_services.h"
#include "outside/wma_profile_component.h"

#include <dlfcn.h>
#include <iostream>
#include <memory>
#include <span>

namespace orv::cli {

namespace {

constexpr OptionRule Options[] = {{"library", true}, {"providers", true}};

struct ModuleCloser {
    void operator()(void* handle) const { dlclose(handle); }
};
using LoadedModule = std::unique_ptr<void, ModuleCloser>;

struct Step {
    const char* entryPoint;
    const char* verb;   // for messages: "register"
    const char* report; // for the output: "Registered"
};

constexpr Step Registering{"DllRegisterServer", "register", "Registered"};
constexpr Step Unregistering{"DllUnregisterServer", "unregister", "Unregistered"};

struct ServedClass {
    const CLSID& clsid;
    const char16_t* progId;
};

// What each module must serve for the library to work: registering another
// module in its place would leave hosts with a class that is not registered.
const ServedClass LibraryClasses[] = {{CLSID_CAudioFormat, ProgID_CAudioFormat}};
const ServedClass ProvidersClasses[] = {
    {CLSID_AudioCodecComponent, ProgID_AudioCodecComponent},
    {CLSID_WmaProfileComponent, ProgID_WmaProfileComponent},
    {CLSID_FileServices, ProgID_FileServices},
    {CLSID_TextServices, ProgID_TextServices},
    {CLSID_ListControlServices, ProgID_ListControlServices},
};

struct Module {
    const ModuleName& name;
    std::filesystem::path path;
    bool given; // named on the command line
    std::span<const ServedClass> classes;
    LoadedModule loaded = nullptr;
};

void* EntryPoint(const Module& module, const char* name) {
    void* entryPoint = dlsym(module.loaded.get(), name);
    if (!entryPoint)
        throw CliError(ExitStatus::ComponentFailure,
                       module.path.string() + " does not export " + name);
    return entryPoint;
}

// Loads the module and checks that it serves its classes.
void Load(Module& module) {
    module.loaded.reset(dlopen(module.path.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!module.loaded)
        throw CliError(ExitStatus::ComponentFailure,
                       "cannot load " + module.path.string() + ": " + dlerror());
    const auto getClassObject =
        reinterpret_cast<PFN_DllGetClassObject>(EntryPoint(module, "DllGetClassObject"));
    for (const ServedClass& served : module.classes) {
        orv::com::ComPtr<IClassFactory> factory;
        if (SUCCEEDED(getClassObject(&served.clsid, &IID_IClassFactory, factory.put_void())))
            continue;
        const std::string problem = module.path.string() + " is not " +
                                    std::string(module.name.what) + ": it serves no " +
                                    orv::com::Utf16ToUtf8(served.progId);
        if (module.given)
            throw UsageError(problem + "; " + std::string(module.name.option) + " names " +
                             std::string(module.name.fileName));
        throw CliError(ExitStatus::ComponentFailure, problem);
    }
}

void RunEntryPoint(const Module& module, const Step& step) {
    const auto entryPoint =
        reinterpret_cast<PFN_DllRegisterServer>(EntryPoint(module, step.entryPoint));
    try {
        orv::com::ThrowIfFailed(entryPoint());
    } catch (const orv::com::ComError& error) {
        throw CliError(ExitStatus::ComponentFailure, std::string("cannot ") + step.verb + " " +
                                                         module.path.string() + ": " +
                                                         ErrorText(error));
    }
}

// Both modules are found and checked before either is touched, and both run
// in one registry update, so that no reader ever sees the library without
// its providers and a failure leaves the registry as it was.
ExitStatus RunBoth(const ParsedArguments& arguments, const Step& step) {
    Module library{LibraryModule, LocateModule(LibraryModule, arguments.value("library")),
                   arguments.has("library"), LibraryClasses};
    Module providers{ProvidersModule, LocateModule(ProvidersModule, arguments.value("providers")),
                     arguments.has("providers"), ProvidersClasses};
    Load(library);
    Load(providers);
    try {
        orv::com::registry::Transaction update;
        RunEntryPoint(library, step);
        RunEntryPoint(providers, step);
        update.Commit();
    } catch (const orv::com::ComError& error) {
        throw CliError(ExitStatus::ComponentFailure,
                       "cannot " + std::string(step.verb) + " the modules: " + ErrorText(error));
    }
    std::cout << step.report << ' ' << library.path.string() << '\n'
              << step.report << ' ' << providers.path.string() << '\n'
              << "Registry: " << orv::com::registry::FilePath().string() << '\n';
    return ExitStatus::Success;
}

constexpr std::string_view ModuleOptions =
    "Options:\n"
    "  --library PATH    the library (liborvcore1.so) to use\n"
    "  --providers PATH  the providers (liborvproviders.so) to use\n"
    "Without them, both are taken from the library folder beside orvane's own\n"
    "folder, from orvane's folder, or, for the orvane of a build tree, from\n"
    "that build tree. Each must serve its own classes, or nothing is written.\n"
    "The registry is a file under $XDG_DATA_HOME (by default ~/.local/share).\n";

} // namespace

const Command RegisterCommand{
    .name = "register",
    .usage = "register [--library PATH] [--providers PATH]",
    .summary = "register the library and the providers",
    .details = ModuleOptions,
    .options = Options,
    .operands = {"no operands", 0, 0},
    .run = [](const ParsedArguments& arguments) { return RunBoth(arguments, Registering); },
};

const Command UnregisterCommand{
    .name = "unregister",
    .usage = "unregister [--library PATH] [--providers PATH]",
    .summary = "remove the library and the providers from the registry",
    .details = ModuleOptions,
    .options = Options,
    .operands = {"no operands", 0, 0},
    .run = [](const ParsedArguments& arguments) { return RunBoth(arguments, Unregistering); },
};

} // namespace orv::cli
