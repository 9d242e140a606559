// What the installed encoders say about a setting: whether they encode at
// exactly that sample rate, channel count and bit rate, and at which nominal
// bit rate. Answers come from a process-wide memo after the first question.
#pragma once

#include "orvcom/types.h"

#include <compare>

namespace orv::providers::codec {

struct EncoderSetting {
    LONG sampleRate; // Hz
    LONG channels;
    LONG bitRate; // kbit/s
    auto operator<=>(const EncoderSetting&) const = default;
};

struct EncoderAnswer {
    bool accepted = false;
    LONG nominalBitRate = 0; // bits per second; 0 when refused
};

// Each answers for that rate without resampling, that constant bit rate and
// that channel count.
// MPEG audio layer II, on the layer II encoder.
EncoderAnswer AskLayer2Encoder(const EncoderSetting& setting);
// MPEG audio layer III, on the MP3 encoder.
EncoderAnswer AskLayer3Encoder(const EncoderSetting& setting);
// Ogg Vorbis: a managed bit-rate setup at that rate, channel count and
// nominal bit rate.
EncoderAnswer AskOggEncoder(const EncoderSetting& setting);

} // namespace orv::providers::codec
