#include "format_fixture.h"

#include "orvcom/text.h"
#include "outside/create.h"
#include "providers/provider_classes.h"
#include "scripted_profiles.h"

#include <cstdlib>

namespace orv::testing {

namespace {
constexpr const char* LocaleVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
}

FormatFixture::FormatFixture()
    : textServices(std::in_place, ProgID_TextServices, CLSID_TextServices,
                   providers::CreateTextServices),
      fileServices(std::in_place, ProgID_FileServices, CLSID_FileServices,
                   providers::CreateFileServices),
      profiles(std::in_place, ProgID_WmaProfileComponent, CLSID_WmaProfileComponent,
               CreateScriptedProfiles),
      format([this](VARIANT_BOOL value) { events.push_back(value); }, nullptr) {
    Profiles() = {};
}

format::AudioFormat& FormatFixture::NewFormat() {
    more_.push_back(std::make_unique<format::AudioFormat>(nullptr, nullptr));
    return *more_.back();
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
