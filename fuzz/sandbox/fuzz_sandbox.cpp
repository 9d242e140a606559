#include "fuzz_sandbox.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/com_ptr.h"
#include "orvcom/error_info.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <string>

namespace orv::fuzz {

namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

const char* PathOf(Module module) {
    return module == Module::Library ? ORV_FUZZ_LIBRARY_PATH : ORV_FUZZ_PROVIDERS_PATH;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz sandbox: %s\n", what.c_str());
    std::abort();
}

std::string LastErrorText() {
    com::ComPtr<IErrorInfo> info;
    com::Bstr description;
    if (GetErrorInfo(0, info.put()) != S_OK || !info ||
        FAILED(info->GetDescription(description.put())))
        return "no error information";
    return com::Utf16ToUtf8(description.view());
}

} // namespace

void RegisterInPrivateRegistry(std::initializer_list<Module> modules) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        Fail("cannot create a scratch folder");
    Folder() = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Folder(), ignored);
    });
    setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    for (const Module module : modules) {
        // Kept loaded for the life of the process, as the activation keeps it.
        void* handle = dlopen(PathOf(module), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            Fail(dlerror());
        auto registerServer =
            reinterpret_cast<PFN_DllRegisterServer>(dlsym(handle, "DllRegisterServer"));
        if (!registerServer)
            Fail(std::string("no DllRegisterServer in ") + PathOf(module));
        if (registerServer() != S_OK)
            Fail(std::string("cannot register ") + PathOf(module) + ": " + LastErrorText());
    }
}

const std::filesystem::path& ScratchFolder() {
    return Folder();
}

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out)
        Fail("cannot write " + path.string());
}

} // namespace orv::fuzz
