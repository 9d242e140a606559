// The one-line description of a format. The sample rate follows the user's
// digit grouping; tags and bit rates are plain digits in every locale.
#include "format/audio_format.h"
#include "format/channel_word.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "orvlocale/number_format.h"
#include "outside/create.h"

#include <string>

namespace orv::format {

namespace {

std::u16string_view PrefixOf(LONG type) {
    switch (type) {
    case ft_WAV:
        return u"Windows WAV; ";
    case ft_MP3:
        return u"mp3; ";
    case ft_OGG:
        return u"OGG Vorbis; ";
    case ft_MP2:
        return u"MPEG 2; ";
    case ft_WMA:
        return u"Windows Media Audio; ";
    default:
        return {};
    }
}

std::u16string WavTagWords(LONG tag) {
    switch (tag) {
    case PCM:
        return u"PCM";
    case IMA_ADPCM:
        return u"IMA ADPCM";
    default:
        return u"Unknown Format Tag (" + com::DecimalText(tag) + u")";
    }
}

} // namespace

std::u16string AudioFormat::Description() const {
    const LONG type = FormatType();
    const std::u16string_view prefix = PrefixOf(type);
    if (prefix.empty())
        return {};
    std::u16string text(prefix);
    if (type == ft_WMA)
        return text + WMAProfileDescription(WMAProfile());
    text += locale::FormatGroupedNumber(SampleRate());
    text += u"Hz; ";
    text += ChannelWord(Channels());
    text += u"; ";
    if (type == ft_WAV)
        text += WavTagWords(WAVFormatTag());
    else if (BitRate() != 0)
        text += com::DecimalText(BitRate()) + u"kbps";
    return text;
}

std::u16string AudioFormat::WMAProfileDescription(LONG profile) const {
    const auto profiles = outside::CreateWmaProfiles();
    if (!wmaPrxFile_.empty())
        com::ThrowIfFailed(profiles->LoadProfileFile(com::Bstr(wmaPrxFile_).get()));
    com::ThrowIfFailed(profiles->SelectProfile(profile));
    com::Bstr name;
    com::ThrowIfFailed(profiles->get_ProfileName(name.put()));
    return name.str();
}

} // namespace orv::format
