// UpdateDerivedValues writes the dependent fields directly: no writer runs,
// Edited is not touched and no event is raised. WAV derives its bit rate from
// the byte rate (1024 bits to the kilobit); WMA takes the selected profile's
// values, ignoring every failure on the way.
#include "automation_arithmetic.h"
#include "format/audio_format.h"
#include "outside/create.h"

namespace orv::format {

namespace {

// The component pointed at the file, even an empty path, and the profile;
// null when any of that failed, the component being missing included.
com::ComPtr<IWmaProfileComponent> ProfileToDeriveFrom(LONG profile,
                                                      const std::u16string& profileFile) noexcept {
    try {
        auto profiles =
            outside::OpenWmaProfile(profile, profileFile, outside::EmptyProfileFile::Loaded)
                .trapped();
        return profiles ? std::move(*profiles) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// A read that fails leaves the field to the next read.
template <class Store>
void ReadProfileValue(IWmaProfileComponent& profiles,
                      HRESULT (STDMETHODCALLTYPE IWmaProfileComponent::*read)(LONG*), Store store) {
    LONG value = 0;
    if (!com::FailureOf((profiles.*read)(&value)))
        store(value);
}

} // namespace

void AudioFormat::UpdateDerivedValues() {
    if (formatType_ == ft_WAV) {
        // A WAV byte rate asks no outside instance: nothing passes on.
        bitRate_ = RoundHalfEven(Multiply(BytesPerSecond().value(), 8) / 1024.0);
        return;
    }
    if (formatType_ != ft_WMA || wmaProfile_ < 1)
        return;
    const auto profiles = ProfileToDeriveFrom(wmaProfile_, wmaPrxFile_);
    if (!profiles)
        return;
    ReadProfileValue(*profiles, &IWmaProfileComponent::get_ProfileSampleRate,
                     [this](LONG value) { sampleRate_ = value; });
    ReadProfileValue(*profiles, &IWmaProfileComponent::get_ProfileChannels,
                     [this](LONG value) { channels_ = value; });
    ReadProfileValue(*profiles, &IWmaProfileComponent::get_ProfileBitRate,
                     [this](LONG value) { bitRate_ = RoundHalfEven(value / 1000.0); });
    ReadProfileValue(*profiles, &IWmaProfileComponent::get_ProfileBitsPerSample,
                     [this](LONG value) {
                         if (FitsInteger16(value))
                             bitsPerSample_ = static_cast<SHORT>(value);
                     });
}

} // namespace orv::format
