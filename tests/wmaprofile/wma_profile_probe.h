// Drives a WMA profile component through its interface the way the library
// does, and finds the profile files of the test data.
#pragma once

#include "orvcom/com_ptr.h"
#include "outside/wma_profile_component.h"
#include "support/error_description.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace orv::wmaprofile_test {

using testing::LastErrorDescription;
using testing::TempFolder;

com::ComPtr<IWmaProfileComponent> CreateComponent();

HRESULT LoadProfileFile(IWmaProfileComponent& component, std::u16string_view path);
HRESULT LoadProfileFile(IWmaProfileComponent& component, const std::filesystem::path& path);

LONG ProfileCount(IWmaProfileComponent& component);

struct ProfileReading {
    std::string name;
    std::string description;
    LONG sampleRate = 0;
    LONG channels = 0;
    LONG bitRate = 0;
    LONG bitsPerSample = 0;

    bool operator==(const ProfileReading&) const = default;
};
void PrintTo(const ProfileReading& reading, std::ostream* out);

// Reads of the selected profile; every read is expected to succeed.
ProfileReading ReadSelected(IWmaProfileComponent& component);
// SelectProfile(number), expected to succeed, then ReadSelected.
ProfileReading ReadProfile(IWmaProfileComponent& component, LONG number);

bool MentionsVideo(const std::string& name);

std::filesystem::path DataFile(const std::string& name);

} // namespace orv::wmaprofile_test
