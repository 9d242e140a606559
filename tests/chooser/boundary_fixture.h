// The chooser as hosts reach it: a CAudioFormat created by ProgID from the
// registered library, ShowFormatChooser called through _CAudioFormat, the
// dialog driven by a scripted user, the outside components scripted.
#pragma once

#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "orvforms/scripted_presenter.h"
#include "stand_ins.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace orv::testing {

// The values a format object holds, as a host reads them.
struct FormatValues {
    LONG type = 0;
    LONG sampleRate = 0;
    LONG channels = 0;
    LONG bitRate = 0;
    LONG tag = 0;
    LONG profile = 0;
    bool operator==(const FormatValues&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FormatValues& v) {
    return out << "{type " << v.type << ", rate " << v.sampleRate << ", channels " << v.channels
               << ", kbps " << v.bitRate << ", tag " << v.tag << ", profile " << v.profile << "}";
}

class BoundaryTest : public ::testing::Test {
protected:
    using Script = forms::ScriptedPresenter::Script;

    RegistrySandbox sandbox;
    std::optional<StandIns> standIns;
    std::filesystem::path trace = sandbox.folder() / "steps.txt";

    void SetUp() override {
        RegisterModule(LibraryPath());
        setenv("ORVANE_TRACE_STEPS", trace.c_str(), 1);
        Install();
    }
    void TearDown() override { unsetenv("ORVANE_TRACE_STEPS"); }

    void Install(StandIns::Choice choice = {}) {
        choice.realServices = true;
        standIns.reset();
        standIns.emplace(choice);
    }

    static com::ComPtr<_CAudioFormat> NewFormat() { return CreateAudioFormat(); }

    static void Set(_CAudioFormat& format, const FormatValues& v) {
        ASSERT_EQ(format.put_FormatType(static_cast<enFormatType>(v.type)), S_OK);
        if (v.type == ft_WMA) {
            ASSERT_EQ(format.put_WMAProfile(static_cast<enWMAProfiles>(v.profile)), S_OK);
            return;
        }
        ASSERT_EQ(format.put_SampleRate(static_cast<enFrequency>(v.sampleRate)), S_OK);
        ASSERT_EQ(format.put_Channels(static_cast<enChannels>(v.channels)), S_OK);
        if (v.type == ft_WAV)
            ASSERT_EQ(format.put_WAVFormatTag(static_cast<enWAVFormatTags>(v.tag)), S_OK);
        else
            ASSERT_EQ(format.put_BitRate(static_cast<enBitRate>(v.bitRate)), S_OK);
    }

    // What a host reads back of the values that the type carries.
    static FormatValues Get(_CAudioFormat& format) {
        FormatValues v;
        enFormatType type{};
        EXPECT_EQ(format.get_FormatType(&type), S_OK);
        v.type = type;
        if (v.type == ft_WMA) {
            enWMAProfiles profile{};
            EXPECT_EQ(format.get_WMAProfile(&profile), S_OK);
            v.profile = profile;
            return v;
        }
        if (v.type != ft_WAV && v.type != ft_MP3 && v.type != ft_OGG && v.type != ft_MP2)
            return v;
        enFrequency rate{};
        enChannels channels{};
        EXPECT_EQ(format.get_SampleRate(&rate), S_OK);
        EXPECT_EQ(format.get_Channels(&channels), S_OK);
        v.sampleRate = rate;
        v.channels = channels;
        if (v.type == ft_WAV) {
            enWAVFormatTags tag{};
            EXPECT_EQ(format.get_WAVFormatTag(&tag), S_OK);
            v.tag = tag;
        } else {
            enBitRate kbps{};
            EXPECT_EQ(format.get_BitRate(&kbps), S_OK);
            v.bitRate = kbps;
        }
        return v;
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
