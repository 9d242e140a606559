// The "Choose Audio Format" dialog: the stored form with its controls, the
// load step that fills it, the handlers that keep it consistent, loading a
// format into it and reading the user's choice back; ShowFormatChooser, which
// opens it for a format object; and the string table it takes its texts from.
// The dialog reaches format objects only through _CAudioFormat and the
// ChooserFlags accessor.
//
// Members named like the dialog's controls (cboAudioFormat, optMP3Stereo, ...)
// are those controls; the names are the ones the dialog description uses.
#pragma once

#include "format/component_internal.h"
#include "orvforms/form.h"

#include <string>
#include <string_view>

namespace orv::chooser {

class frmChooseAudioFormat {
public:
    // Creates the dialog as stored: nothing is loaded yet.
    explicit frmChooseAudioFormat(format::FormatFactory createFormat);
    frmChooseAudioFormat(const frmChooseAudioFormat&) = delete;
    frmChooseAudioFormat& operator=(const frmChooseAudioFormat&) = delete;

    // The window, for its lifecycle (load, modal show, unload) and its controls.
    forms::Form& Window() { return form_; }

    // Set by the opener before the dialog loads; the list routines read them.
    LONG AllowedFormatTypes() const { return allowedFormatTypes_; }
    void SetAllowedFormatTypes(LONG types) { allowedFormatTypes_ = types; }
    const std::u16string& WMAPrxFile() const { return wmaPrxFile_; }
    void SetWMAPrxFile(std::u16string_view path) { wmaPrxFile_ = path; }

    // Loads the dialog if needed, then shows oFormat's values in the controls
    // and enables the option controls by its ChooserFlags. Null changes nothing.
    void SetInitialFormat(_CAudioFormat* oFormat);

    // "OK" or "CANCEL" once a button ended the display.
    const std::u16string& ResultTag() const { return form_.Tag(); }
    // A new format object built from the controls of the chosen type; null
    // after Cancel, for "None", for types without options and for WMA
    // without a selected profile.
    com::ComPtr<_CAudioFormat> Format() const;

private:
    // The controls of one of the three types with sample rate, channels and bit rate.
    struct EncodedType {
        LONG formatType;
        forms::ComboBox& sampleRate;
        forms::OptionButton& stereo;
        forms::OptionButton& mono;
        forms::ComboBox& bitRate;
    };

    void ConnectHandlers();
    void LoadStep();

    void FillFormatTypes();
    void FillSampleRates(forms::ComboBox& list);
    void FillACMFormats(forms::ComboBox& list);
    void FillBitRates(forms::ComboBox& list, LONG formatType, LONG sampleRate, SHORT channels);
    void FillWMAProfiles(forms::ComboBox& list);

    void cboAudioFormat_Click();
    void cboWMAProfile_Click();
    // The handler of the sample-rate list and both channel buttons of a type.
    void EncodedType_Click(const EncodedType& type);
    // A type whose bit-rate list is empty cannot be taken: OK stays greyed
    // and the dialog says why until the user picks a rate that has one.
    void ShowWhetherConfirmable();
    void cmdOK_Click();
    void cmdCancel_Click();

    forms::Frame& fraFormatOptions(LONG index) const;
    void ApplyChooserFlags(LONG flags);

    format::FormatFactory createFormat_;
    forms::Form form_;

    forms::Label& lblAudioFormat;
    forms::ComboBox& cboAudioFormat;
    forms::TabControl& tbsFormatOptions;
    forms::Label& lblACMFormat;
    forms::ComboBox& cboACMFormat;
    forms::Label& lblWavSampleRate;
    forms::ComboBox& cboWavSampleRate;
    forms::OptionButton& optWavStereo;
    forms::OptionButton& optWavMono;
    forms::Label& lblMP3Bitrate;
    forms::Label& lblMp2BitRate;
    forms::Label& lblWMAProfile;
    forms::ComboBox& cboWMAProfile;
    forms::Label& lblWMADescription;
    forms::OptionButton& optMP3Stereo;
    forms::OptionButton& optMP3Mono;
    forms::OptionButton& optMP2Stereo;
    forms::OptionButton& optMP2Mono;
    forms::Label& lblNoBitRate;
    forms::CommandButton& cmdOK;
    forms::CommandButton& cmdCancel;
    const EncodedType mp2_;
    const EncodedType mp3_;
    const EncodedType ogg_;

    LONG allowedFormatTypes_ = 0;
    std::u16string wmaPrxFile_;
    LONG visibleFrameIndex_ = 0;
};

// Opens the dialog for a format object and merges the user's choice into it.
// True when the user accepted, false when cancelled.
bool ShowFormatChooser(_CAudioFormat& format, LONG allowedFormatTypes, LONG flags,
                       format::FormatFactory createFormat);

// The text of string-table entry id, or the empty text when it cannot be
// read for any reason. Never fails.
std::u16string LoadResText(LONG id);

} // namespace orv::chooser
