// The WMA profile list: the audio profiles of the profile component, with
// tidied names, a 44,100 Hz stereo profile pre-selected, and the selected
// profile's description beside it. Both routines end quietly on any failure
// of the component.
#include "chooser/frm_choose_audio_format.h"
#include "chooser/profile_names.h"
#include "item_data.h"
#include "orvcom/bstr_owner.h"
#include "outside/create.h"

namespace orv::chooser {

namespace {

constexpr LONG PreferredSampleRate = 44100;
constexpr LONG PreferredChannels = 2;

} // namespace

void frmChooseAudioFormat::FillWMAProfiles(forms::ComboBox& list) {
    try {
        const auto profiles =
            outside::OpenWmaProfiles(wmaPrxFile_, outside::EmptyProfileFile::Skipped).value();
        const LONG count = com::Get(*profiles, &IWmaProfileComponent::get_ProfileCount);
        for (LONG number = 1; number <= count; ++number) {
            com::ThrowIfFailed(profiles->SelectProfile(number));
            const auto name = com::Get(*profiles, &IWmaProfileComponent::get_ProfileName);
            if (IsVideoProfile(name.view()))
                continue;
            AddEntry(list, ProfileEntryText(name.view()), number);
            // The last 44,100 Hz stereo profile in numbering order stays selected.
            if (com::Get(*profiles, &IWmaProfileComponent::get_ProfileSampleRate) ==
                    PreferredSampleRate &&
                com::Get(*profiles, &IWmaProfileComponent::get_ProfileChannels) ==
                    PreferredChannels)
                list.SetListIndex(list.NewIndex());
        }
        if (list.ListIndex() < 0)
            list.SetListIndex(static_cast<SHORT>(list.ListCount() - 1));
    } catch (const com::ComError&) {
    }
}

void frmChooseAudioFormat::cboWMAProfile_Click() {
    if (cboWMAProfile.ListIndex() < 0)
        return;
    try {
        const auto profiles = outside::OpenWmaProfile(SelectedItemData(cboWMAProfile), wmaPrxFile_,
                                                      outside::EmptyProfileFile::Skipped)
                                  .value();
        lblWMADescription.SetCaption(
            com::Get(*profiles, &IWmaProfileComponent::get_ProfileDescription).view());
    } catch (const com::ComError&) {
    }
}

} // namespace orv::chooser
