#include "wma_profile_probe.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/error_info.h"
#include "orvcom/text.h"
#include "providers/provider_classes.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace orv::wmaprofile_test {

com::ComPtr<IWmaProfileComponent> CreateComponent() {
    com::ComPtr<IWmaProfileComponent> component;
    com::ThrowIfFailed(
        providers::CreateWmaProfileComponent(IID_IWmaProfileComponent, component.put_void()));
    return component;
}

HRESULT LoadProfileFile(IWmaProfileComponent& component, std::u16string_view path) {
    const com::Bstr text(path);
    return component.LoadProfileFile(text.get());
}

HRESULT LoadProfileFile(IWmaProfileComponent& component, const std::filesystem::path& path) {
    return LoadProfileFile(component, std::u16string_view(com::Utf8ToUtf16(path.string())));
}

LONG ProfileCount(IWmaProfileComponent& component) {
    LONG count = -1;
    EXPECT_EQ(component.get_ProfileCount(&count), S_OK);
    return count;
}

namespace {
std::string ReadText(IWmaProfileComponent& component,
                     HRESULT (IWmaProfileComponent::*read)(BSTR*)) {
    com::Bstr text;
    EXPECT_EQ((component.*read)(text.put()), S_OK) << LastErrorDescription();
    return com::Utf16ToUtf8(text.view());
}

LONG ReadNumber(IWmaProfileComponent& component, HRESULT (IWmaProfileComponent::*read)(LONG*)) {
    LONG value = -1;
    EXPECT_EQ((component.*read)(&value), S_OK) << LastErrorDescription();
    return value;
}
} // namespace

void PrintTo(const ProfileReading& reading, std::ostream* out) {
    *out << "{'" << reading.name << "', '" << reading.description << "', " << reading.sampleRate
         << " Hz, " << reading.channels << " channels, " << reading.bitRate << " bit/s, "
         << reading.bitsPerSample << " bits}";
}

ProfileReading ReadSelected(IWmaProfileComponent& component) {
    ProfileReading reading;
    reading.name = ReadText(component, &IWmaProfileComponent::get_ProfileName);
    reading.description = ReadText(component, &IWmaProfileComponent::get_ProfileDescription);
    reading.sampleRate = ReadNumber(component, &IWmaProfileComponent::get_ProfileSampleRate);
    reading.channels = ReadNumber(component, &IWmaProfileComponent::get_ProfileChannels);
    reading.bitRate = ReadNumber(component, &IWmaProfileComponent::get_ProfileBitRate);
    reading.bitsPerSample = ReadNumber(component, &IWmaProfileComponent::get_ProfileBitsPerSample);
    return reading;
}

ProfileReading ReadProfile(IWmaProfileComponent& component, LONG number) {
    EXPECT_EQ(component.SelectProfile(number), S_OK)
        << "profile " << number << ": " << LastErrorDescription();
    return ReadSelected(component);
}

bool MentionsVideo(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("video") != std::string::npos;
}

std::filesystem::path DataFile(const std::string& name) {
    return std::filesystem::path(ORV_WMAPROFILE_TEST_DATA) / name;
}

} // namespace orv::wmaprofile_test
