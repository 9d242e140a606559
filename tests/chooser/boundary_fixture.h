// The chooser as hosts reach it: a CAudioFormat created by ProgID from the
// registered library, ShowFormatChooser called through _CAudioFormat, the
// dialog driven by a scripted user, the outside components scripted.
#pragma once

#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "orvforms/scripted_presenter.h"
#include "stand_ins.h"
#include "support/environment.h"
#include "support/host_values.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace orv::testing {

class BoundaryTest : public ::testing::Test {
protected:
    using Script = forms::ScriptedPresenter::Script;

    RegistrySandbox sandbox;
    std::optional<StandIns> standIns;
    std::filesystem::path trace = sandbox.folder() / "steps.txt";

    void SetUp() override {
        RegisterModule(LibraryPath());
        SetEnvironment("ORVANE_TRACE_STEPS", trace.string().c_str());
        Install();
    }
    void TearDown() override { SetEnvironment("ORVANE_TRACE_STEPS", nullptr); }

    void Install(StandIns::Choice choice = {}) {
        choice.realServices = true;
        standIns.reset();
        standIns.emplace(choice);
    }

    static com::ComPtr<_CAudioFormat> NewFormat() { return CreateAudioFormat(); }

    static void Set(_CAudioFormat& format, const HostValues& v) {
        ASSERT_EQ(format.put_FormatType(static_cast<enFormatType>(v.formatType)), S_OK);
        if (v.formatType == ft_WMA) {
            ASSERT_EQ(format.put_WMAProfile(static_cast<enWMAProfiles>(v.wmaProfile)), S_OK);
            return;
        }
        ASSERT_EQ(format.put_SampleRate(static_cast<enFrequency>(v.sampleRate)), S_OK);
        ASSERT_EQ(format.put_Channels(static_cast<enChannels>(v.channels)), S_OK);
        if (v.formatType == ft_WAV)
            ASSERT_EQ(format.put_WAVFormatTag(static_cast<enWAVFormatTags>(v.wavFormatTag)), S_OK);
        else
            ASSERT_EQ(format.put_BitRate(static_cast<enBitRate>(v.bitRate)), S_OK);
    }

    struct Outcome {
        HRESULT status;
        VARIANT_BOOL accepted;
        int shows;
    };
    static Outcome Show(_CAudioFormat& format, LONG allowed, LONG flags, Script script) {
        auto presenter = std::make_shared<forms::ScriptedPresenter>(std::move(script));
        forms::ScopedPresenter installed(presenter);
        VARIANT_BOOL accepted = 7;
        const HRESULT status =
            format.ShowFormatChooser(static_cast<enFormatType>(allowed),
                                     static_cast<enFormatChooserFlags>(flags), &accepted);
        return {status, accepted, presenter->Shows()};
    }

    // The step labels the text service wrote to the trace, in order.
    std::vector<std::string> TracedSteps() const {
        std::vector<std::string> steps;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            steps.push_back(line);
        return steps;
    }

    static VARIANT_BOOL EditedOf(_CAudioFormat& format) {
        VARIANT_BOOL edited = 7;
        EXPECT_EQ(format.get_Edited(&edited), S_OK);
        return edited;
    }
};

// Shortcuts for scripts.
inline forms::ComboBox& ListOf(forms::ScriptedUser& user, std::u16string_view name) {
    return user.Shown().Get<forms::ComboBox>(name);
}
inline forms::OptionButton& OptionOf(forms::ScriptedUser& user, std::u16string_view name) {
    return user.Shown().Get<forms::OptionButton>(name);
}

} // namespace orv::testing
