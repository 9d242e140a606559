// The members of the audio codec component: each checks its out pointer and
// reports failures at this boundary; the work is in the readers and the
// encoder questions.
#include "audio_codec_component.h"

#include "audio_file_reading.h"
#include "encoder_questions.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/class_factory.h"
#include "orvcom/com_error.h"
#include "orvcom/member_boundary.h"
#include "orvcom/text.h"
#include "providers/handed_over_file.h"
#include "providers/provider_classes.h"

#include <string>

namespace orv::providers {

HRESULT CreateAudioCodecComponent(REFIID riid, void** ppv) {
    return com::CreateInstanceOf<codec::AudioCodecComponent>(riid, ppv);
}

} // namespace orv::providers

namespace orv::providers::codec {

namespace {

constexpr std::u16string_view Source = u"Orvane.AudioCodecComponent";

VARIANT_BOOL AsBoolean(bool value) {
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

std::u16string Describe(const char16_t* encoder, const EncoderSetting& setting) {
    return u"The " + std::u16string(encoder) + u" encoder does not encode " +
           com::DecimalText(setting.sampleRate) + u" Hz, " + com::DecimalText(setting.channels) +
           (setting.channels == 1 ? u" channel" : u" channels") + u" at " +
           com::DecimalText(setting.bitRate) + u" kbit/s";
}

using Encoder = EncoderAnswer (*)(const EncoderSetting&);

LONG NominalBitRate(Encoder ask, const char16_t* encoder, const EncoderSetting& setting) {
    const EncoderAnswer answer = ask(setting);
    if (!answer.accepted)
        throw com::ComError(CTL_E_ILLEGALFUNCTIONCALL, Describe(encoder, setting));
    return answer.nominalBitRate;
}

Encoder MpegEncoder(LONG layer) {
    return layer == 2 ? AskLayer2Encoder : AskLayer3Encoder;
}

const char16_t* MpegEncoderName(LONG layer) {
    return layer == 2 ? u"MPEG audio layer II" : u"MPEG audio layer III";
}

} // namespace

const StreamProperties& AudioCodecComponent::OpenStream() const {
    if (!file_)
        throw com::ComError(CTL_E_ILLEGALFUNCTIONCALL, u"No audio file is open");
    return *file_;
}

HRESULT AudioCodecComponent::OpenFile(BSTR path, LONG, LONG) {
    return com::Guarded(Source, [&] {
        file_.reset();
        streamBitRate_.reset();
        const StreamProperties properties =
            ReadAudioFile(com::BstrView(path), HandedOverFile::Slot().Take(com::BstrView(path)));
        file_ = properties;
        streamBitRate_ = properties.bitRate;
    });
}

HRESULT AudioCodecComponent::CloseFile() {
    return com::Guarded(Source, [&] {
        file_.reset();
        streamBitRate_.reset();
    });
}

HRESULT AudioCodecComponent::get_IsOpen(VARIANT_BOOL* result) {
    return com::GuardedResult(Source, result, [&] { return AsBoolean(file_.has_value()); });
}

HRESULT AudioCodecComponent::get_StreamSampleRate(LONG* result) {
    return com::GuardedResult(Source, result, [&] { return OpenStream().sampleRate; });
}

HRESULT AudioCodecComponent::get_StreamChannels(LONG* result) {
    return com::GuardedResult(Source, result, [&] { return OpenStream().channels; });
}

HRESULT AudioCodecComponent::get_StreamFormatTag(LONG* result) {
    return com::GuardedResult(Source, result, [&] { return OpenStream().formatTag; });
}

HRESULT AudioCodecComponent::get_StreamBitRate(LONG* result) {
    return com::GuardedResult(Source, result, [&] {
        if (!streamBitRate_)
            throw com::ComError(CTL_E_ILLEGALFUNCTIONCALL,
                                u"No audio file is open and no encoding has been set");
        return *streamBitRate_;
    });
}

HRESULT AudioCodecComponent::put_OpenOption(VARIANT_BOOL) {
    return S_OK;
}

HRESULT AudioCodecComponent::SupportsMpegBitRate(LONG sampleRate, LONG bitRate, LONG channels,
                                                 VARIANT_BOOL* result) {
    return com::GuardedResult(Source, result, [&] {
        return AsBoolean(MpegEncoder(mpegLayer_)({sampleRate, channels, bitRate}).accepted);
    });
}

HRESULT AudioCodecComponent::SupportsOggBitRate(LONG sampleRate, LONG channels, LONG bitRate, LONG,
                                                LONG, VARIANT_BOOL* result) {
    return com::GuardedResult(Source, result, [&] {
        return AsBoolean(AskOggEncoder({sampleRate, channels, bitRate}).accepted);
    });
}

HRESULT AudioCodecComponent::SetMpegEncoding(LONG sampleRate, LONG bitRate, LONG channels) {
    return com::Guarded(Source, [&] {
        streamBitRate_ = NominalBitRate(MpegEncoder(mpegLayer_), MpegEncoderName(mpegLayer_),
                                        {sampleRate, channels, bitRate});
    });
}

HRESULT AudioCodecComponent::SetOggEncoding(LONG sampleRate, LONG channels, LONG bitRate, LONG,
                                            LONG, VARIANT_BOOL) {
    return com::Guarded(Source, [&] {
        streamBitRate_ =
            NominalBitRate(AskOggEncoder, u"Ogg Vorbis", {sampleRate, channels, bitRate});
    });
}

HRESULT AudioCodecComponent::put_MpegLayer(LONG layer) {
    return com::Guarded(Source, [&] {
        if (layer != 2 && layer != 3)
            throw com::ComError(CTL_E_ILLEGALFUNCTIONCALL,
                                u"MPEG audio layer " + com::DecimalText(layer) +
                                    u" is not encoded here; layers 2 and 3 are");
        mpegLayer_ = layer;
    });
}

} // namespace orv::providers::codec
