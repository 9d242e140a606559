// Each module registers its classes with its own path whatever else the
// process has loaded: a host that has one module loaded globally (linked, or
// opened with RTLD_GLOBAL) and then registers the other must not have the
// other's classes point at the first.
#include "orvane/orvane.h"
#include "orvcom/registry.h"
#include "orvcom/text.h"
#include "outside/audio_codec_component.h"
#include "outside/file_services.h"
#include "outside/list_control_services.h"
#include "outside/text_services.h"
#include "outside/wma_profile_component.h"
#include "support/registry_sandbox.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using namespace orv;

std::optional<std::u16string> ModuleOf(const char16_t* progId) {
    const auto clsid = com::registry::Read(std::u16string(progId) + u"\\CLSID");
    if (!clsid)
        return std::nullopt;
    return com::registry::Read(u"CLSID\\" + *clsid + u"\\InprocServer32");
}

struct GlobalCase {
    const char* name;
    std::filesystem::path (*loadedGlobally)();
    std::filesystem::path (*registered)();
    std::vector<const char16_t*> progIds;
};

void PrintTo(const GlobalCase& c, std::ostream* out) {
    *out << c.name;
}

class ModulePath : public ::testing::TestWithParam<GlobalCase> {};

TEST_P(ModulePath, IsTheRegisteringModulesOwn) {
    orv::testing::RegistrySandbox sandbox;
    void* global = dlopen(GetParam().loadedGlobally().c_str(), RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(global, nullptr) << dlerror();
    orv::testing::RegisterModule(GetParam().registered());
    const std::u16string expected = com::Utf8ToUtf16(GetParam().registered().string());
    for (const char16_t* progId : GetParam().progIds)
        EXPECT_EQ(ModuleOf(progId), expected) << com::Utf16ToUtf8(progId);
    dlclose(global);
}

INSTANTIATE_TEST_SUITE_P(EitherWay, ModulePath,
                         ::testing::Values(GlobalCase{"ProvidersAfterTheLibrary",
                                                      &orv::testing::LibraryPath,
                                                      &orv::testing::ProvidersPath,
                                                      {ProgID_AudioCodecComponent,
                                                       ProgID_WmaProfileComponent,
                                                       ProgID_FileServices, ProgID_TextServices,
                                                       ProgID_ListControlServices}},
                                           GlobalCase{"LibraryAfterTheProviders",
                                                      &orv::testing::ProvidersPath,
                                                      &orv::testing::LibraryPath,
                                                      {ProgID_CAudioFormat}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
