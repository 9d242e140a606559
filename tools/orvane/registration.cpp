// orvane register and orvane unregister: the in-process servers' own
// DllRegisterServer and DllUnregisterServer, for the library and the providers.
#include "command.h"
#include "error_text.h"
#include "module_location.h"
#include "orvcom/com_error.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"

#include <dlfcn.h>
#include <iostream>
#include <memory>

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

void RunEntryPoint(const std::filesystem::path& path, const Step& step) {
    const LoadedModule module(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!module)
        throw CliError(ExitStatus::ComponentFailure,
                       "cannot load " + path.string() + ": " + dlerror());
    const auto entryPoint =
        reinterpret_cast<PFN_DllRegisterServer>(dlsym(module.get(), step.entryPoint));
    if (!entryPoint)
        throw CliError(ExitStatus::ComponentFailure,
                       path.string() + " does not export " + step.entryPoint);
    try {
        orv::com::ThrowIfFailed(entryPoint());
    } catch (const orv::com::ComError& error) {
        throw CliError(ExitStatus::ComponentFailure, std::string("cannot ") + step.verb + " " +
                                                         path.string() + ": " + ErrorText(error));
    }
}

// Both modules are found before either is touched, and both run in one
// registry update, so that no reader ever sees the library without its
// providers and a failure leaves the registry as it was.
ExitStatus RunBoth(const ParsedArguments& arguments, const Step& step) {
    const auto library = LocateModule(LibraryModule, arguments.value("library"));
    const auto providers = LocateModule(ProvidersModule, arguments.value("providers"));
    try {
        orv::com::registry::Transaction update;
        RunEntryPoint(library, step);
        RunEntryPoint(providers, step);
        update.Commit();
    } catch (const orv::com::ComError& error) {
        throw CliError(ExitStatus::ComponentFailure,
                       "cannot " + std::string(step.verb) + " the modules: " + ErrorText(error));
    }
    std::cout << step.report << ' ' << library.string() << '\n'
              << step.report << ' ' << providers.string() << '\n'
              << "Registry: " << orv::com::registry::FilePath().string() << '\n';
    return ExitStatus::Success;
}

constexpr std::string_view ModuleOptions =
    "Options:\n"
    "  --library PATH    the library (liborvcore1.so) to use\n"
    "  --providers PATH  the providers (liborvproviders.so) to use\n"
    "Without them, both are taken from the library folder beside orvane's own\n"
    "folder, from orvane's folder, or, for the orvane of a build tree, from\n"
    "that build tree. The registry is a file under $XDG_DATA_HOME (by default\n"
    "~/.local/share).\n";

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
