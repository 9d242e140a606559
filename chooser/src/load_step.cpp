// The load step: run-time captions from the string table, the lists filled,
// every channel pair on stereo. The bit-rate lists are built by the handlers
// that these steps set off, so the order of the steps decides their content.
#include "chooser/frm_choose_audio_format.h"
#include "orvforms/global.h"

namespace orv::chooser {

void frmChooseAudioFormat::LoadStep() {
    auto& screen = forms::Global::OfThread().Screen();
    screen.SetPointer(forms::MousePointer::Hourglass);

    form_.SetCaption(LoadResText(2200));
    lblAudioFormat.SetCaption(LoadResText(2201));
    lblACMFormat.SetCaption(LoadResText(2204));
    lblMp2BitRate.SetCaption(LoadResText(2206));
    lblMP3Bitrate.SetCaption(LoadResText(2206));
    lblWavSampleRate.SetCaption(LoadResText(110));
    lblWMAProfile.SetCaption(LoadResText(2205));
    optMP2Mono.SetCaption(LoadResText(105));
    optMP2Stereo.SetCaption(LoadResText(104));
    optMP3Mono.SetCaption(LoadResText(105));
    optMP3Stereo.SetCaption(LoadResText(104));
    optWavMono.SetCaption(LoadResText(105));
    optWavStereo.SetCaption(LoadResText(104));
    cmdOK.SetCaption(LoadResText(107));
    cmdCancel.SetCaption(LoadResText(108));
    lblNoBitRate.SetCaption(LoadResText(2300));

    FillFormatTypes();
    FillACMFormats(cboACMFormat);
    FillSampleRates(cboWavSampleRate);
    optWavStereo.SetValue(true);
    // Ogg's stereo button goes on before its rates are listed, so its
    // bit-rate list is built once, for two channels; MP2 and MP3 build theirs
    // for one channel first and again for two.
    ogg_.stereo.SetValue(true);
    FillSampleRates(ogg_.sampleRate);
    FillSampleRates(mp2_.sampleRate);
    mp2_.stereo.SetValue(true);
    FillSampleRates(mp3_.sampleRate);
    mp3_.stereo.SetValue(true);
    FillWMAProfiles(cboWMAProfile);

    screen.SetPointer(forms::MousePointer::Default);
}

} // namespace orv::chooser
