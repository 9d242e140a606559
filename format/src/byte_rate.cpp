// BytesPerSecond: each type gets its figure its own way. WAV asks the Audio
// Compression Manager, MP3 computes from the bit rate at 1024 bits to the
// kilobit, and the others ask a new outside instance for its bit rate in bits
// per second (MP2 after telling it the layer). Failures are not handled here:
// a failing call of an outside instance passes on as it is, every other
// failure throws.
#include "format/audio_format.h"
#include "orvcom/automation_arithmetic.h"
#include "outside/create.h"
#include "suggest_wave_format.h"

namespace orv::format {

namespace {

LONG WavBytesPerSecond(LONG tag, LONG channels, LONG samplesPerSec) {
    WAVEFORMATEX record = SixteenBitRecord(tag, channels, samplesPerSec);
    SuggestWaveFormat(record);
    return static_cast<LONG>(record.nAvgBytesPerSec);
}

template <class Configure> com::Outcome<LONG> EncoderBytesPerSecond(Configure configure) {
    const auto codec = outside::CreateAudioCodec();
    LONG bitsPerSecond = 0;
    if (const HRESULT status =
            com::InTurn([&] { return configure(*codec); },
                        [&] { return codec->get_StreamBitRate(&bitsPerSecond); });
        FAILED(status))
        return com::PassedOn{status};
    return bitsPerSecond / 8;
}

com::Outcome<LONG> WmaBytesPerSecond(LONG profile, const std::u16string& profileFile) {
    auto profiles =
        outside::OpenWmaProfile(profile, profileFile, outside::EmptyProfileFile::Skipped);
    if (profiles.failed())
        return com::PassedOn{profiles.status()};
    LONG bitsPerSecond = 0;
    if (const HRESULT status = profiles.value()->get_ProfileBitRate(&bitsPerSecond); FAILED(status))
        return com::PassedOn{status};
    return bitsPerSecond / 8;
}

} // namespace

com::Outcome<LONG> AudioFormat::BytesPerSecond() const {
    switch (formatType_) {
    case ft_WAV:
        return WavBytesPerSecond(wavFormatTag_, channels_, sampleRate_);
    case ft_MP3:
        return com::Multiply(bitRate_, 1024) / 8;
    case ft_OGG:
        return EncoderBytesPerSecond([this](IAudioCodecComponent& codec) {
            return codec.SetOggEncoding(sampleRate_, channels_, bitRate_, 0, 0, VARIANT_TRUE);
        });
    case ft_MP2:
        return EncoderBytesPerSecond([this](IAudioCodecComponent& codec) {
            return com::InTurn(
                [&] { return outside::ChooseMpegLayer(codec, outside::MpegLayer2); },
                [&] { return codec.SetMpegEncoding(sampleRate_, bitRate_, channels_); });
        });
    case ft_WMA:
        return WmaBytesPerSecond(wmaProfile_, wmaPrxFile_);
    default:
        return 0;
    }
}

} // namespace orv::format
