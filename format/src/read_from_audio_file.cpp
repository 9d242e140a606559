// ReadFromAudioFile: the format type from the file name's extension, every
// other value from what the audio codec component reads in the file. The
// component reports bit rates in bits per second; BitRate holds kbit/s.
#include "format/audio_format.h"
#include "orvcom/automation_arithmetic.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "outside/create.h"

namespace orv::format {

namespace {

// The name alone decides, whatever the file holds.
LONG FormatTypeFromExtension(BSTR path) {
    com::Bstr extension;
    com::ThrowIfFailed(outside::FileServices().FileExtension(path, extension.put()));
    // Every extension of the table is ASCII, and no other character lowers to
    // an ASCII letter of it, so ASCII lowering decides the match exactly.
    const std::u16string lower = com::AsciiLowered(extension.view());
    static constexpr struct {
        std::u16string_view extension;
        LONG formatType;
    } table[] = {
        {u"wma", ft_WMA}, {u"wav", ft_WAV}, {u"ogg", ft_OGG}, {u"mp2", ft_MP2}, {u"mp3", ft_MP3}};
    for (const auto& entry : table)
        if (lower == entry.extension)
            return entry.formatType;
    return FT_NONE;
}

} // namespace

bool AudioFormat::ReadFromAudioFile(BSTR path) {
    DOUBLE size = 0;
    com::ThrowIfFailed(outside::FileServices().FileSize(path, &size));
    if (!(size > 0))
        return false;

    const auto codec = outside::CreateAudioCodec();
    com::ThrowIfFailed(codec->put_OpenOption(VARIANT_TRUE));
    // A file the codec cannot open is the False result, not an error of this call.
    if (com::FailureOf(codec->OpenFile(path, 0, 1)))
        return false;
    if (!com::Get(*codec, &IAudioCodecComponent::get_IsOpen))
        return false;

    SetFormatType(FormatTypeFromExtension(path));
    SetBitRate(
        com::RoundToLong(com::Get(*codec, &IAudioCodecComponent::get_StreamBitRate) / 1000.0));
    SetChannels(com::Get(*codec, &IAudioCodecComponent::get_StreamChannels));
    SetSampleRate(com::Get(*codec, &IAudioCodecComponent::get_StreamSampleRate));
    if (FormatType() == ft_WAV)
        SetWAVFormatTag(com::Get(*codec, &IAudioCodecComponent::get_StreamFormatTag));
    com::ThrowIfFailed(codec->CloseFile());
    return true;
}

} // namespace orv::format
