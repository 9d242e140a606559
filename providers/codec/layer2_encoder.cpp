// The layer II questions, answered by the layer II encoder's own setup: a
// setup that would resample, change the bit rate or the channel count is a
// refusal. The encoder reports every setting it refuses on the process's
// standard error, which belongs to the host: it is asked only about settings
// that the standard's tables allow for layer II, and refuses the others
// without being asked.
#include "answer_memo.h"
#include "encoder_questions.h"
#include "mpeg_audio.h"

#include <memory>
#include <twolame.h>

namespace orv::providers::codec {

namespace {

struct TwolameClose {
    void operator()(twolame_options* options) const { twolame_close(&options); }
};

bool StandardAllows(const EncoderSetting& setting) {
    const auto version = MpegVersionOf(setting.sampleRate);
    // Layer II has no MPEG-2.5.
    return version && *version != MpegVersion::Mpeg25 &&
           (setting.channels == 1 || setting.channels == 2) &&
           IsMpegBitRate(*version, 2, setting.bitRate, setting.channels == 1);
}

EncoderAnswer AskTwolame(const EncoderSetting& setting) {
    if (!StandardAllows(setting))
        return {};
    std::unique_ptr<twolame_options, TwolameClose> options(twolame_init());
    if (!options)
        return {};
    twolame_options* o = options.get();
    twolame_set_verbosity(o, 0);
    twolame_set_in_samplerate(o, setting.sampleRate);
    twolame_set_out_samplerate(o, setting.sampleRate);
    twolame_set_num_channels(o, setting.channels);
    twolame_set_mode(o, setting.channels == 1 ? TWOLAME_MONO : TWOLAME_STEREO);
    twolame_set_bitrate(o, setting.bitRate);
    if (twolame_init_params(o) != 0)
        return {};
    if (twolame_get_out_samplerate(o) != setting.sampleRate ||
        twolame_get_bitrate(o) != setting.bitRate ||
        twolame_get_num_channels(o) != setting.channels)
        return {};
    return {true, twolame_get_bitrate(o) * 1000};
}

} // namespace

EncoderAnswer AskLayer2Encoder(const EncoderSetting& setting) {
    static AnswerMemo<EncoderSetting, EncoderAnswer> memo;
    return memo.Get(setting, AskTwolame);
}

} // namespace orv::providers::codec
