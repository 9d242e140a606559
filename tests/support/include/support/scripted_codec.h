// A scripted audio codec component, created by CreateScriptedCodec: it
// records every call (put_MpegLayer of IMpegLayerChoice included), answers the
// encoder questions and describes an opened stream from the script, and fails
// the calls the script names.
#pragma once

#include "support/scripted_call.h"

#include <functional>

namespace orv::testing {

// A SupportsMpegBitRate or SupportsOggBitRate question.
struct BitRateQuestion {
    bool mpeg;
    LONG sampleRate;
    LONG bitRate; // kbit/s
    LONG channels;
    LONG mpegLayer = 0; // what put_MpegLayer told the instance; 0 when nothing
    bool operator==(const BitRateQuestion&) const = default;
};

struct CodecScript : CallScript {
    // The encoder's answer; by default it accepts everything.
    std::function<bool(const BitRateQuestion&)> accepts = [](const BitRateQuestion&) {
        return true;
    };
    std::vector<BitRateQuestion> asked; // every question, also those that failed
    // Whether instances offer IMpegLayerChoice, as the real component does.
    bool choosesLayer = true;

    // The stream that OpenFile finds.
    VARIANT_BOOL isOpen = VARIANT_TRUE;
    LONG streamBitRate = 128000; // bits per second
    LONG streamChannels = 2;
    LONG streamSampleRate = 44100;
    LONG streamFormatTag = 1;
};

// The script that every instance follows; reset it per test.
CodecScript& Codec();

HRESULT CreateScriptedCodec(REFIID riid, void** ppv);

} // namespace orv::testing
