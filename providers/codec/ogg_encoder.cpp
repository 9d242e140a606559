// The Ogg Vorbis questions, answered by a managed bit-rate setup of the
// Vorbis encoder.
//
// libvorbisenc 1.3.7 loses one residue setup (2,848 bytes) each time it
// completes a six-channel setup on its 5.1 templates, which give the short
// and the long blocks' mappings one residue in common. For six channels the
// managed setup alone answers: after it succeeds the completing step cannot
// fail, and the nominal rate it would report is the one the setup was given.
#include "answer_memo.h"
#include "encoder_questions.h"

#include <limits>
#include <vorbis/vorbisenc.h>

namespace orv::providers::codec {

namespace {

class VorbisInfo {
public:
    VorbisInfo() { vorbis_info_init(&info_); }
    ~VorbisInfo() { vorbis_info_clear(&info_); }
    VorbisInfo(const VorbisInfo&) = delete;
    VorbisInfo& operator=(const VorbisInfo&) = delete;
    vorbis_info* get() { return &info_; }

private:
    vorbis_info info_;
};

constexpr LONG LeakingChannelCount = 6;

EncoderAnswer AskVorbis(const EncoderSetting& setting) {
    // kbit/s times 1000 always fits the encoder's 64-bit long.
    if (setting.sampleRate <= 0 || setting.channels <= 0 || setting.bitRate <= 0)
        return {};
    const long requested = static_cast<long>(setting.bitRate) * 1000;
    VorbisInfo info;
    if (vorbis_encode_setup_managed(info.get(), setting.channels, setting.sampleRate, -1, requested,
                                    -1) != 0)
        return {};
    if (setting.channels != LeakingChannelCount && vorbis_encode_setup_init(info.get()) != 0)
        return {};
    const long nominal =
        setting.channels == LeakingChannelCount ? requested : info.get()->bitrate_nominal;
    if (nominal <= 0 || nominal > std::numeric_limits<LONG>::max())
        return {};
    return {true, static_cast<LONG>(nominal)};
}

} // namespace

EncoderAnswer AskOggEncoder(const EncoderSetting& setting) {
    static AnswerMemo<EncoderSetting, EncoderAnswer> memo;
    return memo.Get(setting, AskVorbis);
}

} // namespace orv::providers::codec
