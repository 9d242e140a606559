#include "format_fixture.h"

#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "outside/wma_profile_component.h"
#include "support/scripted_profiles.h"

#include <cstdlib>

namespace orv::testing {

namespace {
constexpr const char* LocaleVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
}

void FormatFixture::SetUp() {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ResetProfiles();
    RegisterModule(LibraryPath());
    RegisterModule(ProvidersPath());
    // Registered in-process, the stand-in wins over the module's class.
    profiles.emplace(ProgID_WmaProfileComponent, CLSID_WmaProfileComponent, CreateScriptedProfiles);
    format = NewFormat();
}

void FormatFixture::ResetProfiles() {
    Profiles() = {};
    Profiles().everyNumber = Profile{.name = u"Profile",
                                     .sampleRate = 22050,
                                     .channels = 1,
                                     .description = u"",
                                     .bitRate = 32000,
                                     .bitsPerSample = 16};
    Profiles().failure = ORV_HR(0x80040001u);
}

void FormatFixture::TearDown() {
    format = {};
    profiles.reset();
    CoUninitialize();
}

void FormatFixture::Uninstall(const char16_t* progId) {
    com::registry::RemoveTrees({progId});
}

NumericLocale::NumericLocale(const char* name) {
    for (int i = 0; i < 3; ++i) {
        if (const char* value = std::getenv(LocaleVariables[i]))
            saved_[i] = value;
        unsetenv(LocaleVariables[i]);
    }
    setenv("LC_NUMERIC", name, 1);
}

NumericLocale::~NumericLocale() {
    for (int i = 0; i < 3; ++i) {
        if (saved_[i])
            setenv(LocaleVariables[i], saved_[i]->c_str(), 1);
        else
            unsetenv(LocaleVariables[i]);
    }
}

std::string Utf8(std::u16string_view text) {
    return com::Utf16ToUtf8(text);
}

} // namespace orv::testing
