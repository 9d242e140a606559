// The dialog as the library stores it, carried as module resources: its form
// and window icon, from which the dialog is created with its names for its
// controls and the handlers that the forms runtime calls for them, and its
// string table.
#include "chooser/frm_choose_audio_format.h"
#include "item_data.h"
#include "orvcom/com_error.h"
#include "orvcom/resources.h"
#include "orvforms/dialog_description.h"
#include "orvforms/global.h"
#include "resources/resource_ids.h"

#include <span>
#include <string_view>
#include <vector>

namespace orv::chooser {

namespace {

// Throws ComError(E_FAIL) when the library carries no such resource.
std::span<const std::byte> Resource(std::u16string_view type, std::uint32_t id) {
    // Any address inside this module finds the module's own resources.
    static const int anchor = 0;
    const auto directory = com::resources::OfModule(&anchor);
    const auto data = directory.Find(type, id);
    if (!data)
        throw com::ComError(E_FAIL, u"The library carries no " + std::u16string(type) +
                                        u" resource for the format chooser");
    return *data;
}

forms::DialogDescription StoredDialogDescription() {
    const auto bytes = Resource(com::resources::Dialog, resources::ChooseAudioFormatDialog);
    return forms::ParseDialogDescription(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::byte> StoredDialogIcon() {
    const auto bytes = Resource(com::resources::Icon, resources::ChooseAudioFormatIcon);
    return {bytes.begin(), bytes.end()};
}

} // namespace

std::u16string LoadResText(LONG id) {
    try {
        return forms::Global::OfThread().LoadResString(reinterpret_cast<const void*>(&LoadResText),
                                                       id);
    } catch (const com::ComError&) {
        return {};
    }
}

frmChooseAudioFormat::frmChooseAudioFormat(format::FormatFactory createFormat)
    : createFormat_(createFormat), form_(StoredDialogDescription()),
      lblAudioFormat(form_.Get<forms::Label>(u"lblAudioFormat")),
      cboAudioFormat(form_.Get<forms::ComboBox>(u"cboAudioFormat")),
      tbsFormatOptions(form_.Get<forms::TabControl>(u"tbsFormatOptions")),
      lblACMFormat(form_.Get<forms::Label>(u"lblACMFormat")),
      cboACMFormat(form_.Get<forms::ComboBox>(u"cboACMFormat")),
      lblWavSampleRate(form_.Get<forms::Label>(u"lblWavSampleRate")),
      cboWavSampleRate(form_.Get<forms::ComboBox>(u"cboWavSampleRate")),
      optWavStereo(form_.Get<forms::OptionButton>(u"optWavStereo")),
      optWavMono(form_.Get<forms::OptionButton>(u"optWavMono")),
      lblMP3Bitrate(form_.Get<forms::Label>(u"lblMP3Bitrate")),
      lblMp2BitRate(form_.Get<forms::Label>(u"lblMp2BitRate")),
      lblWMAProfile(form_.Get<forms::Label>(u"lblWMAProfile")),
      cboWMAProfile(form_.Get<forms::ComboBox>(u"cboWMAProfile")),
      lblWMADescription(form_.Get<forms::Label>(u"lblWMADescription")),
      optMP3Stereo(form_.Get<forms::OptionButton>(u"optMP3Stereo")),
      optMP3Mono(form_.Get<forms::OptionButton>(u"optMP3Mono")),
      optMP2Stereo(form_.Get<forms::OptionButton>(u"optMP2Stereo")),
      optMP2Mono(form_.Get<forms::OptionButton>(u"optMP2Mono")),
      lblNoBitRate(form_.Get<forms::Label>(u"lblNoBitRate")),
      cmdOK(form_.Get<forms::CommandButton>(u"cmdOK")),
      cmdCancel(form_.Get<forms::CommandButton>(u"cmdCancel")),
      mp2_{ft_MP2, form_.Get<forms::ComboBox>(u"cboMP2SampleRate"), optMP2Stereo, optMP2Mono,
           form_.Get<forms::ComboBox>(u"cboMp2BitRate")},
      mp3_{ft_MP3, form_.Get<forms::ComboBox>(u"cboMP3SampleRate"), optMP3Stereo, optMP3Mono,
           form_.Get<forms::ComboBox>(u"cboMP3BitRate")},
      ogg_{ft_OGG, form_.Get<forms::ComboBox>(u"cboOggSampleRate"),
           form_.Get<forms::OptionButton>(u"optOggStereo"),
           form_.Get<forms::OptionButton>(u"optOggMono"),
           form_.Get<forms::ComboBox>(u"cboOggBitRate")} {
    form_.SetIcon(StoredDialogIcon());
    form_.SetLoadStep([this] { LoadStep(); });
    ConnectHandlers();
}

void frmChooseAudioFormat::ConnectHandlers() {
    cboAudioFormat.Click.Connect([this] { cboAudioFormat_Click(); });
    cboWMAProfile.Click.Connect([this] { cboWMAProfile_Click(); });
    for (const EncodedType* type : {&mp2_, &mp3_, &ogg_}) {
        auto handler = [this, type] {
            EncodedType_Click(*type);
        };
        type->sampleRate.Click.Connect(handler);
        type->stereo.Click.Connect(handler);
        type->mono.Click.Connect(handler);
    }
    cmdOK.Click.Connect([this] { cmdOK_Click(); });
    cmdCancel.Click.Connect([this] { cmdCancel_Click(); });
}

forms::Frame& frmChooseAudioFormat::fraFormatOptions(LONG index) const {
    return form_.Get<forms::Frame>(u"fraFormatOptions", ToPosition(index));
}

} // namespace orv::chooser
