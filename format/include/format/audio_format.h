// The state and behaviour of one audio format object. Failures throw
// com::ComError, except that a failing call of an outside instance behind a
// description or a byte rate comes back as the Outcome's status, with the
// error information that instance gave; the component boundary turns both
// into status codes.
#pragma once

#include "format/component_internal.h"
#include "orvane/orvane.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/outcome.h"

#include <functional>
#include <string>
#include <string_view>

namespace orv::format {

class AudioFormat {
public:
    // Called for every Edited event the object raises, with the stored value.
    using EditedEvent = std::function<void(VARIANT_BOOL)>;

    AudioFormat(EditedEvent raiseEdited, FormatFactory createFormat);

    VARIANT_BOOL Edited() const { return edited_; }
    void SetEdited(VARIANT_BOOL value);
    VARIANT_BOOL InhibitEvents() const { return inhibitEvents_; }
    void SetInhibitEvents(VARIANT_BOOL value) { inhibitEvents_ = value; }

    LONG FormatType() const { return formatType_; }
    void SetFormatType(LONG value);
    LONG WMAProfile() const { return wmaProfile_; }
    void SetWMAProfile(LONG value);
    LONG SampleRate() const { return sampleRate_; }
    void SetSampleRate(LONG value);
    LONG Channels() const { return channels_; }
    void SetChannels(LONG value);
    SHORT BitsPerSample() const { return bitsPerSample_; }
    void SetBitsPerSample(SHORT value);
    LONG BitRate() const { return bitRate_; }
    void SetBitRate(LONG value);
    LONG WAVFormatTag() const { return wavFormatTag_; }
    void SetWAVFormatTag(LONG value);

    const std::u16string& UserData() const { return userData_; }
    void SetUserData(const VARIANT& value);
    const std::u16string& WMAPrxFile() const { return wmaPrxFile_; }
    void SetWMAPrxFile(std::u16string_view path);

    // Internal to the component: the Flags of the latest ShowFormatChooser.
    LONG ChooserFlags() const { return chooserFlags_; }
    void SetChooserFlags(LONG value) { chooserFlags_ = value; }

    com::Outcome<com::Bstr> Description() const;
    com::Outcome<com::Bstr> WMAProfileDescription(LONG profile) const;

    com::Bstr Serialisation() const;
    void SetSerialisation(std::u16string_view text);

    void Merge(_CAudioFormat* mergeFrom);
    com::ComPtr<_CAudioFormat> Copy() const;

    com::Outcome<LONG> BytesPerSecond() const;
    // Keeps the dependent fields in step with the format; never raises Edited.
    void UpdateDerivedValues();

    // The name goes to the services and the codec as it is: a host's string
    // is handed on without a copy.
    bool ReadFromAudioFile(BSTR filename);

private:
    // The common path of the five writers that re-derive values.
    template <class T> void WriteDeriving(T& field, T value);
    template <class T> void WritePlain(T& field, T value);

    EditedEvent raiseEdited_;
    FormatFactory createFormat_;

    VARIANT_BOOL edited_ = VARIANT_FALSE;
    VARIANT_BOOL inhibitEvents_ = VARIANT_FALSE;
    LONG formatType_ = ft_WAV;
    LONG wmaProfile_ = 0;
    std::u16string wmaPrxFile_;
    LONG sampleRate_ = 44100;
    LONG channels_ = STEREO;
    LONG bitRate_ = 0;
    SHORT bitsPerSample_ = 16;
    LONG wavFormatTag_ = PCM;
    std::u16string userData_;
    LONG chooserFlags_ = 0;
};

} // namespace orv::format
