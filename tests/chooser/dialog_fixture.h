// A chooser dialog on its own, with scripted outside components: for the
// tests of what the dialog does before any format object is involved.
#pragma once

#include "chooser/frm_choose_audio_format.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "stand_ins.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orv::testing {

// These dialogs are never asked for a format.
inline com::ComPtr<_CAudioFormat> NoFormatFactory() {
    throw com::ComError(E_NOTIMPL, u"no format objects in dialog tests");
}

using Entries = std::vector<std::pair<std::u16string, LONG>>;

inline Entries EntriesOf(const forms::ComboBox& list) {
    Entries entries;
    for (SHORT i = 0; i < list.ListCount(); ++i)
        entries.emplace_back(list.List(i), list.ItemData(i));
    return entries;
}

// The bit rates a list offers, in list order.
inline std::vector<LONG> RatesOf(const forms::ComboBox& list) {
    std::vector<LONG> rates;
    for (SHORT i = 0; i < list.ListCount(); ++i)
        rates.push_back(list.ItemData(i));
    return rates;
}

inline std::vector<LONG> AllCandidates() {
    return {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 350};
}

class DialogTest : public ::testing::Test {
protected:
    RegistrySandbox sandbox;
    std::optional<StandIns> standIns;
    std::unique_ptr<chooser::frmChooseAudioFormat> dialog;

    void Install(StandIns::Choice choice = {}) { standIns.emplace(choice); }

    // A new dialog, given the opener's values and loaded.
    chooser::frmChooseAudioFormat& Loaded(LONG allowedFormatTypes = -5,
                                          std::u16string_view profileFile = u"") {
        if (!standIns)
            Install();
        dialog = std::make_unique<chooser::frmChooseAudioFormat>(NoFormatFactory);
        dialog->SetAllowedFormatTypes(allowedFormatTypes);
        dialog->SetWMAPrxFile(profileFile);
        dialog->Window().Load();
        return *dialog;
    }

    template <class T> T& Control(std::u16string_view name, SHORT index = forms::NoIndex) {
        return dialog->Window().Get<T>(name, index);
    }
    forms::ComboBox& List(std::u16string_view name) { return Control<forms::ComboBox>(name); }
    forms::OptionButton& Option(std::u16string_view name) {
        return Control<forms::OptionButton>(name);
    }
    std::u16string Caption(std::u16string_view name) {
        return dynamic_cast<forms::CaptionedControl&>(*dialog->Window().FindControl(name))
            .Caption();
    }
    // The indices of the option frames that are visible.
    std::vector<SHORT> VisibleFrames() {
        std::vector<SHORT> visible;
        for (SHORT index : {1, 2, 4, 8, 16, 32})
            if (Control<forms::Frame>(u"fraFormatOptions", index).Visible())
                visible.push_back(index);
        return visible;
    }
};

} // namespace orv::testing
