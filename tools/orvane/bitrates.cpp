// orvane bitrates: the bit rates the installed encoder accepts. The candidates
// and the MPEG rule (350 kbit/s is never offered) are the chooser's.
#include "command.h"
#include "enumeration_arguments.h"
#include "host_runtime.h"
#include "orvcom/com_error.h"
#include "outside/audio_codec_component.h"

#include <iostream>

namespace orv::cli {

namespace {

using orv::com::ThrowIfFailed;

constexpr enBitRate Candidates[] = {
    BR_8_KBPS,   BR_16_KBPS,  BR_24_KBPS,  BR_32_KBPS,  BR_40_KBPS,  BR_48_KBPS,
    BR_56_KBPS,  BR_64_KBPS,  BR_80_KBPS,  BR_96_KBPS,  BR_112_KBPS, BR_128_KBPS,
    BR_160_KBPS, BR_192_KBPS, BR_224_KBPS, BR_256_KBPS, BR_320_KBPS, BR_350_KBPS,
};

bool Accepts(IAudioCodecComponent& codec, LONG formatType, LONG sampleRate, LONG channels,
             LONG bitRate) {
    VARIANT_BOOL accepted = VARIANT_FALSE;
    if (formatType == ft_OGG) {
        ThrowIfFailed(codec.SupportsOggBitRate(sampleRate, channels, bitRate, 0, 0, &accepted));
    } else {
        if (bitRate == BR_350_KBPS)
            return false;
        ThrowIfFailed(codec.SupportsMpegBitRate(sampleRate, bitRate, channels, &accepted));
    }
    return accepted != VARIANT_FALSE;
}

ExitStatus Run(const ParsedArguments& arguments) {
    const auto& operands = arguments.operands();
    const LONG formatType = ParseFormatType(operands[0]);
    if (formatType != ft_MP2 && formatType != ft_MP3 && formatType != ft_OGG)
        throw UsageError("bit rates are chosen for mp2, mp3 and ogg only, not '" + operands[0] +
                         "'");
    const LONG sampleRate = ParseWholeNumber(operands[1], "a sample rate in Hz");
    if (sampleRate <= 0)
        throw UsageError("the sample rate must be above 0 Hz");
    const LONG channels = ParseChannels(operands[2]);
    if (channels != MONO && channels != STEREO)
        throw UsageError("the channel count must be 1 or 2");

    const auto codec = CreateAudioCodec();
    if (formatType == ft_MP2)
        ThrowIfFailed(outside::ChooseMpegLayer(*codec, outside::MpegLayer2));
    bool any = false;
    for (const enBitRate bitRate : Candidates)
        if (Accepts(*codec, formatType, sampleRate, channels, bitRate)) {
            std::cout << bitRate << " kbps\n";
            any = true;
        }
    if (!any)
        throw CliError(ExitStatus::Declined,
                       "no bit rate at this sample rate: the installed encoder takes none of "
                       "the chooser's bit rates for " +
                           operands[0] + " at " + std::to_string(sampleRate) + " Hz with " +
                           std::to_string(channels) + (channels == 1 ? " channel" : " channels"));
    return ExitStatus::Success;
}

} // namespace

const Command BitratesCommand{
    .name = "bitrates",
    .usage = "bitrates TYPE RATE CHANNELS",
    .summary = "the bit rates the installed encoder accepts",
    .details = "Prints, one per line and in ascending order, the bit rates that the\n"
               "installed encoder accepts for TYPE (mp2, mp3 or ogg) at RATE Hz with\n"
               "CHANNELS channels (1, 2, mono or stereo): the entries the chooser offers.\n"
               "Where it takes none, as the chooser says \"No bit rate at this sample\n"
               "rate\", it prints nothing and ends with exit status 1.\n",
    .options = {},
    .operands = {"TYPE RATE CHANNELS", 3, 3},
    .run = Run,
};

} // namespace orv::cli
