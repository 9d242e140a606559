#include "fuzz_sandbox.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

namespace orv::fuzz {

namespace {

std::unique_ptr<testing::RegisteredModules>& Registered() {
    static std::unique_ptr<testing::RegisteredModules> modules;
    return modules;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz sandbox: %s\n", what.c_str());
    std::abort();
}

} // namespace

void RegisterInPrivateRegistry(testing::RegisteredModules::Which modules) {
    try {
        Registered() = std::make_unique<testing::RegisteredModules>(modules);
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

const std::filesystem::path& ScratchFolder() {
    return Registered()->folder();
}

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out)
        Fail("cannot write " + path.string());
}

} // namespace orv::fuzz
