// The one-line description of a format. The sample rate follows the user's
// digit grouping; tags and bit rates are plain digits in every locale.
#include "format/audio_format.h"
#include "format/channel_word.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "orvlocale/number_format.h"
#include "outside/create.h"

#include <algorithm>
#include <initializer_list>
#include <new>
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

// The pieces in one string, made once.
com::Bstr Joined(std::initializer_list<std::u16string_view> pieces) {
    std::size_t length = 0;
    for (const auto piece : pieces)
        length += piece.size();
    com::Bstr text = com::Bstr::attach(SysAllocStringLen(nullptr, static_cast<UINT>(length)));
    if (!text.get())
        throw std::bad_alloc();
    char16_t* out = com::TextOf(text.get());
    for (const auto piece : pieces)
        out = std::copy(piece.begin(), piece.end(), out);
    return text;
}

} // namespace

com::Outcome<com::Bstr> AudioFormat::Description() const {
    const LONG type = FormatType();
    const std::u16string_view prefix = PrefixOf(type);
    if (prefix.empty())
        return com::Bstr(u"");
    if (type == ft_WMA) {
        auto name = WMAProfileDescription(WMAProfile());
        if (name.failed())
            return com::PassedOn{name.status()};
        return Joined({prefix, name.value().view()});
    }
    // What ends the line: the WAV tag's words, or the other types' bit rate.
    std::u16string_view before;
    std::u16string number;
    std::u16string_view after;
    if (type == ft_WAV) {
        const LONG tag = WAVFormatTag();
        if (tag == PCM) {
            before = u"PCM";
        } else if (tag == IMA_ADPCM) {
            before = u"IMA ADPCM";
        } else {
            before = u"Unknown Format Tag (";
            number = com::DecimalText(tag);
            after = u")";
        }
    } else if (BitRate() != 0) {
        number = com::DecimalText(BitRate());
        after = u"kbps";
    }
    const std::u16string rate = locale::FormatGroupedNumber(SampleRate());
    return Joined({prefix, rate, u"Hz; ", ChannelWord(Channels()), u"; ", before, number, after});
}

com::Outcome<com::Bstr> AudioFormat::WMAProfileDescription(LONG profile) const {
    auto profiles =
        outside::OpenWmaProfile(profile, wmaPrxFile_, outside::EmptyProfileFile::Skipped);
    if (profiles.failed())
        return com::PassedOn{profiles.status()};
    com::Bstr name;
    if (const HRESULT status = profiles.value()->get_ProfileName(name.put()); FAILED(status))
        return com::PassedOn{status};
    return name;
}

} // namespace orv::format
