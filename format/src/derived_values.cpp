// UpdateDerivedValues writes the dependent fields directly: no writer runs,
// Edited is not touched and no event is raised. WAV derives its bit rate from
// the byte rate (1024 bits to the kilobit); WMA takes the selected profile's
// values, ignoring every failure on the way.
#include "format/audio_format.h"
#include "orvcom/automation_arithmetic.h"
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

} // namespace

void AudioFormat::UpdateDerivedValues() {
    if (formatType_ == ft_WAV) {
        // A WAV byte rate asks no outside instance: nothing passes on.
        bitRate_ = com::RoundToLong(com::Multiply(BytesPerSecond().value(), 8) / 1024.0);
        return;
    }
    if (formatType_ != ft_WMA || wmaProfile_ < 1)
        return;
    const auto profiles = ProfileToDeriveFrom(wmaProfile_, wmaPrxFile_);
    if (!profiles)
        return;
    // A read that fails leaves the field to the next read.
    if (const auto rate = com::TryGet(*profiles, &IWmaProfileComponent::get_ProfileSampleRate))
        sampleRate_ = *rate;
    if (const auto channels = com::TryGet(*profiles, &IWmaProfileComponent::get_ProfileChannels))
        channels_ = *channels;
    if (const auto bitRate = com::TryGet(*profiles, &IWmaProfileComponent::get_ProfileBitRate))
        bitRate_ = com::RoundToLong(*bitRate / 1000.0);
    if (const auto bits = com::TryGet(*profiles, &IWmaProfileComponent::get_ProfileBitsPerSample);
        bits && com::FitsInteger16(*bits))
        bitsPerSample_ = static_cast<SHORT>(*bits);
}

} // namespace orv::format
