// BytesPerSecond: each type gets its figure its own way. WAV asks the Audio
// Compression Manager, MP3 computes from the bit rate at 1024 bits to the
// kilobit, and the others ask a new outside instance for its bit rate in bits
// per second (MP2 after telling it the layer). Failures are not handled here;
// they reach the caller.
#include "automation_arithmetic.h"
#include "format/audio_format.h"
#include "orvcom/bstr_owner.h"
#include "outside/create.h"
#include "suggest_wave_format.h"

namespace orv::format {

namespace {

LONG WavBytesPerSecond(LONG tag, LONG channels, LONG samplesPerSec) {
    WAVEFORMATEX record = SixteenBitRecord(tag, channels, samplesPerSec);
    SuggestWaveFormat(record);
    return static_cast<LONG>(record.nAvgBytesPerSec);
}

template <class Configure> LONG EncoderBytesPerSecond(Configure configure) {
    const auto codec = outside::CreateAudioCodec();
    com::ThrowIfFailed(configure(*codec));
    LONG bitsPerSecond = 0;
    com::ThrowIfFailed(codec->get_StreamBitRate(&bitsPerSecond));
    return bitsPerSecond / 8;
}

LONG WmaBytesPerSecond(LONG profile, const std::u16string& profileFile) {
    const auto profiles = outside::CreateWmaProfiles();
    if (!profileFile.empty())
        com::ThrowIfFailed(profiles->LoadProfileFile(com::Bstr(profileFile).get()));
    com::ThrowIfFailed(profiles->SelectProfile(profile));
    LONG bitsPerSecond = 0;
    com::ThrowIfFailed(profiles->get_ProfileBitRate(&bitsPerSecond));
    return bitsPerSecond / 8;
}

} // namespace

LONG AudioFormat::BytesPerSecond() const {
    switch (formatType_) {
    case ft_WAV:
        return WavBytesPerSecond(wavFormatTag_, channels_, sampleRate_);
    case ft_MP3:
        return Multiply(bitRate_, 1024) / 8;
    case ft_OGG:
        return EncoderBytesPerSecond([this](IAudioCodecComponent& codec) {
            return codec.SetOggEncoding(sampleRate_, channels_, bitRate_, 0, 0, VARIANT_TRUE);
        });
    case ft_MP2:
        return EncoderBytesPerSecond([this](IAudioCodecComponent& codec) {
            const HRESULT chosen = outside::ChooseMpegLayer(codec, outside::MpegLayer2);
            return FAILED(chosen) ? chosen
                                  : codec.SetMpegEncoding(sampleRate_, bitRate_, channels_);
        });
    case ft_WMA:
        return WmaBytesPerSecond(wmaProfile_, wmaPrxFile_);
    default:
        return 0;
    }
}

} // namespace orv::format
