// Every outside step of ShowFormatChooser failed in turn, the dialog run by
// a scripted user who notes a list and cancels. The bit-rate filter goes on
// past its failures (no encoder: all 18 candidates; a failed question: that
// rate removed), the WMA profile list ends quietly with what it had, and any
// other failure reaches the host with its error; nothing is ever left over.
#include "failing_components.h"
#include "fault_expectations.h"
#include "fault_plan.h"
#include "orvforms/combo_box.h"
#include "orvforms/scripted_presenter.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace orv::faults {

namespace {

const std::vector<LONG> AllCandidates = {8,  16,  24,  32,  40,  48,  56,  64,  80,
                                         96, 112, 128, 160, 192, 224, 256, 320, 350};

class ChooserFaults : public ::testing::Test {
protected:
    void SetUp() override { testing::RegisterModule(testing::LibraryPath()); }

    // The chooser for one allowed type, noting the item data of one list.
    Operation ShowNoting(LONG allowed, std::u16string list) {
        presenter_.emplace(
            std::make_shared<forms::ScriptedPresenter>([this, list](forms::ScriptedUser& user) {
                const auto& combo = user.Shown().Get<forms::ComboBox>(list);
                noted_.clear();
                for (SHORT i = 0; i < combo.ListCount(); ++i)
                    noted_.push_back(combo.ItemData(i));
                user.PressEscape();
            }));
        return {[](World& w) {
                    ASSERT_EQ(w.format.put_FormatType(ft_MP3), S_OK);
                    ASSERT_EQ(w.format.put_SampleRate(FQ_44_KHZ), S_OK);
                    ASSERT_EQ(w.format.put_BitRate(BR_128_KBPS), S_OK);
                },
                [this, allowed](World& w) {
                    noted_.clear();
                    VARIANT_BOOL accepted = 7;
                    Result result = ResultOf(w.format.ShowFormatChooser(
                        static_cast<enFormatType>(allowed), FF_ALL, &accepted));
                    result.flag = accepted;
                    result.outEmpty = accepted == VARIANT_FALSE;
                    result.entries = noted_;
                    return result;
                }};
    }

    // A failure the chooser does not absorb reaches the host with its error.
    static void ExpectReachedHostOrAbsorbed(const FaultRun& run) {
        SCOPED_TRACE("failing " + run.failed);
        if (FAILED(run.result.status)) {
            EXPECT_EQ(run.result.status,
                      IsCreation(run.failed) ? CTL_E_CANTCREATEOBJECT : InjectedFailure);
            EXPECT_FALSE(run.result.error.empty());
        }
        EXPECT_TRUE(run.result.outEmpty);
    }

    testing::RegistrySandbox sandbox;
    FailingComponents components;
    std::vector<LONG> noted_;
    std::optional<forms::ScopedPresenter> presenter_;
};

// The step index of the last one named so: the last list fill's creation.
std::size_t LastStep(const std::vector<std::string>& steps, const std::string& name) {
    const auto found = std::find(steps.rbegin(), steps.rend(), name);
    return found == steps.rend() ? 0 : static_cast<std::size_t>(steps.rend() - found);
}

TEST_F(ChooserFaults, BitRateListGoesOnPastEveryEncoderFailure) {
    const Sweep sweep = SweepSteps(ShowNoting(ft_MP3, u"cboMP3BitRate"));
    ASSERT_EQ(sweep.baseline.result.status, S_OK) << sweep.baseline.result.error;
    const std::vector<LONG> offered = sweep.baseline.result.entries;
    ASSERT_FALSE(offered.empty());
    ASSERT_LT(offered.size(), AllCandidates.size()) << "the encoder refuses some rates";
    const std::size_t lastFill = LastStep(sweep.baseline.steps, "Codec.create");
    ASSERT_GT(lastFill, 0u);

    for (std::size_t i = 0; i < sweep.runs.size(); ++i) {
        const FaultRun& run = sweep.runs[i];
        const std::size_t step = i + 1;
        SCOPED_TRACE("failing step " + std::to_string(step) + ", " + run.failed);
        ExpectNothingLeft(run);
        if (!run.failed.starts_with("Codec.")) {
            ExpectReachedHostOrAbsorbed(run);
            continue;
        }
        EXPECT_EQ(run.result.status, S_OK) << run.result.error;
        if (step < lastFill) {
            EXPECT_EQ(run.result.entries, offered) << "a later fill rebuilds the list";
        } else if (step == lastFill) {
            EXPECT_EQ(run.result.entries, AllCandidates);
        } else {
            const LONG asked = std::stol(run.failed.substr(run.failed.find(' ') + 1));
            std::vector<LONG> expected = offered;
            std::erase(expected, asked);
            EXPECT_EQ(run.result.entries, expected);
        }
    }
}

TEST_F(ChooserFaults, ProfileListEndsQuietlyWithWhatItHad) {
    const Sweep sweep = SweepSteps(ShowNoting(ft_WMA, u"cboWMAProfile"));
    ASSERT_EQ(sweep.baseline.result.status, S_OK) << sweep.baseline.result.error;
    const std::vector<LONG> profiles = sweep.baseline.result.entries;
    ASSERT_FALSE(profiles.empty());
    const std::size_t firstCreation =
        std::find(sweep.baseline.steps.begin(), sweep.baseline.steps.end(), "Profiles.create") -
        sweep.baseline.steps.begin() + 1;

    for (std::size_t i = 0; i < sweep.runs.size(); ++i) {
        const FaultRun& run = sweep.runs[i];
        SCOPED_TRACE("failing step " + std::to_string(i + 1) + ", " + run.failed);
        ExpectNothingLeft(run);
        if (!run.failed.starts_with("Profiles.")) {
            ExpectReachedHostOrAbsorbed(run);
            continue;
        }
        EXPECT_EQ(run.result.status, S_OK) << run.result.error;
        const auto& entries = run.result.entries;
        ASSERT_LE(entries.size(), profiles.size());
        EXPECT_TRUE(std::equal(entries.begin(), entries.end(), profiles.begin()))
            << "the entries added before the failure stay, in order";
        if (i + 1 == firstCreation) {
            EXPECT_TRUE(entries.empty());
        }
    }
}

} // namespace

} // namespace orv::faults
