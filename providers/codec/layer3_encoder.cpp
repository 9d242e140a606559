// The layer III questions, answered by the MP3 encoder itself: a setup that
// would resample, change the bit rate or the channel count is a refusal.
#include "answer_memo.h"
#include "encoder_questions.h"

#include <cstdarg>
#include <lame/lame.h>
#include <memory>

namespace orv::providers::codec {

namespace {

void Silent(const char*, va_list) {}

struct LameClose {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

EncoderAnswer AskLame(const EncoderSetting& setting) {
    if (setting.sampleRate <= 0 || setting.bitRate <= 0 ||
        (setting.channels != 1 && setting.channels != 2))
        return {};
    std::unique_ptr<lame_global_flags, LameClose> flags(lame_init());
    if (!flags)
        return {};
    lame_global_flags* gf = flags.get();
    // The encoder reports to stderr unless told otherwise.
    lame_set_errorf(gf, Silent);
    lame_set_debugf(gf, Silent);
    lame_set_msgf(gf, Silent);
    lame_set_in_samplerate(gf, setting.sampleRate);
    lame_set_out_samplerate(gf, setting.sampleRate);
    lame_set_num_channels(gf, setting.channels);
    lame_set_mode(gf, setting.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, setting.bitRate);
    if (lame_init_params(gf) < 0)
        return {};
    if (lame_get_out_samplerate(gf) != setting.sampleRate ||
        lame_get_brate(gf) != setting.bitRate || lame_get_num_channels(gf) != setting.channels)
        return {};
    return {true, lame_get_brate(gf) * 1000};
}

} // namespace

EncoderAnswer AskLayer3Encoder(const EncoderSetting& setting) {
    static AnswerMemo<EncoderSetting, EncoderAnswer> memo;
    return memo.Get(setting, AskLame);
}

} // namespace orv::providers::codec
