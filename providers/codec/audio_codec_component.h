// The audio file and codec component: reads the stream properties of an
// audio file and answers questions about MPEG audio (layer III unless told
// layer II) and Ogg Vorbis encoding. StreamBitRate is in bits per second,
// for a file and for an encoding alike.
#pragma once

#include "orvcom/com_object.h"
#include "outside/audio_codec_component.h"
#include "stream_properties.h"

#include <optional>

namespace orv::providers::codec {

class AudioCodecComponent final : public com::ComObject<IAudioCodecComponent, IMpegLayerChoice> {
public:
    // File side. The two numbers after the path and OpenOption are accepted
    // and have no effect.
    HRESULT STDMETHODCALLTYPE OpenFile(BSTR path, LONG option1, LONG option2) override;
    HRESULT STDMETHODCALLTYPE CloseFile() override;
    HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL* result) override;
    HRESULT STDMETHODCALLTYPE get_StreamSampleRate(LONG* result) override;
    HRESULT STDMETHODCALLTYPE get_StreamChannels(LONG* result) override;
    HRESULT STDMETHODCALLTYPE get_StreamBitRate(LONG* result) override;
    HRESULT STDMETHODCALLTYPE get_StreamFormatTag(LONG* result) override;
    HRESULT STDMETHODCALLTYPE put_OpenOption(VARIANT_BOOL value) override;

    // Encoder side; bit rates go in as kbit/s. The Ogg Vorbis options are
    // accepted and have no effect.
    HRESULT STDMETHODCALLTYPE SupportsMpegBitRate(LONG sampleRate, LONG bitRate, LONG channels,
                                                  VARIANT_BOOL* result) override;
    HRESULT STDMETHODCALLTYPE SupportsOggBitRate(LONG sampleRate, LONG channels, LONG bitRate,
                                                 LONG option1, LONG option2,
                                                 VARIANT_BOOL* result) override;
    HRESULT STDMETHODCALLTYPE SetMpegEncoding(LONG sampleRate, LONG bitRate,
                                              LONG channels) override;
    HRESULT STDMETHODCALLTYPE SetOggEncoding(LONG sampleRate, LONG channels, LONG bitRate,
                                             LONG option1, LONG option2,
                                             VARIANT_BOOL option3) override;
    HRESULT STDMETHODCALLTYPE put_MpegLayer(LONG layer) override;

private:
    const StreamProperties& OpenStream() const;

    std::optional<StreamProperties> file_;
    // The bit rate of the file opened or the encoding set last, whichever came later.
    std::optional<LONG> streamBitRate_;
    LONG mpegLayer_ = 3;
};

} // namespace orv::providers::codec
