// Arbitrary bytes as a WMA profile file. The profile component either loads
// it, and then answers every question about each of its profiles, or refuses
// it with a described error and keeps the profiles it had. A WMA format
// pointed at the file then describes itself and gives its byte rate exactly
// when the file loaded, and deriving its values never fails.
#include "format/audio_format.h"
#include "fuzz_sandbox.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/error_info.h"
#include "orvcom/text.h"
#include "outside/create.h"

#include <cstdlib>
#include <optional>

namespace {

using orv::com::Bstr;
// A getter that fails throws, which ends the run as a failed requirement does.
using orv::com::Get;

using orv::fuzz::Require;

void RequireDescribedError() {
    orv::com::ComPtr<IErrorInfo> info;
    Require(GetErrorInfo(0, info.put()) == S_OK && info);
    Bstr description;
    Require(SUCCEEDED(info->GetDescription(description.put())) && !description.view().empty());
}

LONG Count(IWmaProfileComponent& profiles) {
    return Get(profiles, &IWmaProfileComponent::get_ProfileCount);
}

struct FirstProfile {
    std::u16string name;
    LONG bitRate;
};

// Every profile of a loaded file answers; numbers outside the set do not.
FirstProfile CheckLoadedProfiles(IWmaProfileComponent& profiles) {
    const LONG count = Count(profiles);
    Require(count >= 1);
    Require(FAILED(profiles.SelectProfile(0)) && FAILED(profiles.SelectProfile(count + 1)));
    for (LONG number = 1; number <= count; ++number) {
        Require(profiles.SelectProfile(number) == S_OK);
        Get(profiles, &IWmaProfileComponent::get_ProfileName);
        Get(profiles, &IWmaProfileComponent::get_ProfileDescription);
        Get(profiles, &IWmaProfileComponent::get_ProfileSampleRate);
        Require(Get(profiles, &IWmaProfileComponent::get_ProfileChannels) >= 0);
        Get(profiles, &IWmaProfileComponent::get_ProfileBitsPerSample);
        Require(Get(profiles, &IWmaProfileComponent::get_ProfileBitRate) >= 0);
    }
    Require(profiles.SelectProfile(1) == S_OK);
    return {Get(profiles, &IWmaProfileComponent::get_ProfileName).str(),
            Get(profiles, &IWmaProfileComponent::get_ProfileBitRate)};
}

template <class Call> bool Fails(Call call) {
    try {
        call();
        return false;
    } catch (const orv::com::ComError&) {
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::fuzz::RegisterInPrivateRegistry(orv::testing::RegisteredModules::Providers);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = orv::fuzz::ScratchFolder() / "input.prx";
    orv::fuzz::WriteFile(path, data, size);
    const std::u16string pathText = orv::com::Utf8ToUtf16(path.string());

    const auto profiles = orv::outside::CreateWmaProfiles();
    const LONG builtIn = Count(*profiles);
    std::optional<FirstProfile> first;
    if (profiles->LoadProfileFile(Bstr(pathText).get()) == S_OK) {
        first = CheckLoadedProfiles(*profiles);
    } else {
        RequireDescribedError();
        Require(Count(*profiles) == builtIn);
    }

    orv::format::AudioFormat format(nullptr, nullptr);
    format.SetFormatType(ft_WMA);
    format.SetWMAPrxFile(pathText);
    Require(format.WMAPrxFile() == pathText);
    format.SetWMAProfile(1);
    if (first) {
        Require(format.Description().value().view() == u"Windows Media Audio; " + first->name);
        Require(format.BytesPerSecond().value() == first->bitRate / 8);
    } else {
        Require(Fails([&] { format.Description().value(); }));
        Require(Fails([&] { format.BytesPerSecond().value(); }));
    }
    return 0;
}
