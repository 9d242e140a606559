// ReportOfFile: what describe tells of a file beyond the format that
// ReadFromAudioFile took from it.
#include "file_content.h"
#include "format/channel_word.h"
#include "format_report.h"
#include "host_runtime.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "orvlocale/number_format.h"
#include "outside/audio_codec_component.h"

#include <cstdint>

namespace orv::cli {

namespace {

using orv::com::ThrowIfFailed;

void FillInWmaFileValues(FormatReport& report) {
    report.description = {.value = u"Windows Media Audio; " +
                                   orv::locale::FormatGroupedNumber(report.sampleRate) + u"Hz; " +
                                   std::u16string(orv::format::ChannelWord(report.channels)) +
                                   u"; " + orv::com::DecimalText(report.bitRate) + u"kbps",
                          .problem = {},
                          .note = "the file's values: no WMA profile applies"};
    // As for a profile: its bits per second, in thousands, divided by 8.
    report.bytesPerSecond = {.value = static_cast<LONG>(std::int64_t{report.bitRate} * 1000 / 8),
                             .problem = {},
                             .note = "from the file's bit rate"};
}

// The byte rate the file's header gives, as the codec component reads it (a
// bit rate eight times the byte rate), and the bits per sample that make it
// for PCM. Nothing where the component cannot tell.
std::optional<WaveFileValues> WaveFileValuesOf(const std::string& file) {
    try {
        const auto codec = CreateAudioCodec();
        ThrowIfFailed(codec->OpenFile(orv::com::Bstr(orv::com::PathToUtf16(file)).get(), 0, 1));
        const std::int64_t bitRate =
            orv::com::Get(*codec, &IAudioCodecComponent::get_StreamBitRate);
        const std::int64_t samples =
            std::int64_t{orv::com::Get(*codec, &IAudioCodecComponent::get_StreamSampleRate)} *
            orv::com::Get(*codec, &IAudioCodecComponent::get_StreamChannels);
        const LONG tag = orv::com::Get(*codec, &IAudioCodecComponent::get_StreamFormatTag);
        ThrowIfFailed(codec->CloseFile());
        WaveFileValues values{.bitsPerSample = std::nullopt,
                              .bytesPerSecond = static_cast<LONG>(bitRate / 8)};
        if (tag == PCM && samples > 0 && bitRate % samples == 0)
            values.bitsPerSample = static_cast<LONG>(bitRate / samples);
        return values;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// From the head of the file where its fmt chunk comes first; from the codec
// component, which walks the chunks, where it does not.
void AddWaveFileValues(FormatReport& report, const std::string& file,
                       const std::optional<WaveHead>& head) {
    if (head)
        report.waveFile = {.bitsPerSample = head->formatTag == PCM
                                                ? std::optional(head->bitsPerSample)
                                                : std::nullopt,
                           .bytesPerSecond = head->bytesPerSecond};
    else
        report.waveFile = WaveFileValuesOf(file);
    if (!report.waveFile || report.bytesPerSecond.value == report.waveFile->bytesPerSecond)
        return;
    const auto& bits = report.waveFile->bitsPerSample;
    report.bytesPerSecond.note =
        "the format's figure at " + std::to_string(report.bitsPerSample) +
        " bits a sample; the file: " + (bits ? std::to_string(*bits) + " bits a sample, " : "") +
        std::to_string(report.waveFile->bytesPerSecond) + " bytes a second";
}

} // namespace

FormatReport ReportOfFile(_CAudioFormat& format, const std::string& file) {
    FormatReport report = ValuesOf(format);
    if (report.formatType == ft_WMA && report.wmaProfile == 0)
        FillInWmaFileValues(report);
    else
        AskFigures(format, report);
    const auto content = ContentOf(file);
    if (content && (content->formatTypes & report.formatType) == 0)
        report.formatTypeNote =
            "the file holds " + std::string(content->name) + "; " +
            (report.formatType == FT_NONE ? "its name has no audio extension, which gives the type"
                                          : "its name's extension gives the type");
    if (report.formatType == ft_WAV && content && content->formatTypes == ft_WAV)
        AddWaveFileValues(report, file, content->wave);
    return report;
}

} // namespace orv::cli
