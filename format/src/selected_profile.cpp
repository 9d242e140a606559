#include "selected_profile.h"

#include "orvcom/bstr_owner.h"
#include "outside/create.h"

namespace orv::format {

com::Outcome<com::ComPtr<IWmaProfileComponent>>
SelectedProfile(LONG profile, const std::u16string& profileFile, EmptyProfileFile empty) {
    auto profiles = outside::CreateWmaProfiles();
    const bool load = !profileFile.empty() || empty == EmptyProfileFile::Loaded;
    const HRESULT status = com::InTurn(
        [&] { return load ? profiles->LoadProfileFile(com::Bstr(profileFile).get()) : S_OK; },
        [&] { return profiles->SelectProfile(profile); });
    if (FAILED(status))
        return com::PassedOn{status};
    return profiles;
}

} // namespace orv::format
