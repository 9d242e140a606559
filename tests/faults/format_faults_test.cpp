// Every outside step of the format object's members failed in turn, through
// _CAudioFormat with the real providers behind failing stand-ins: the members
// that handle no error pass each failure on with nothing undone; the open of
// ReadFromAudioFile is the False result; the WMA branch of the derived
// values ignores every failure.
#include "failing_components.h"
#include "fault_expectations.h"
#include "fault_plan.h"
#include "fixtures/audio_fixtures.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"

#include <gmock/gmock.h>

namespace orv::faults {

namespace {

using ::testing::StartsWith;

class FormatFaults : public ::testing::Test {
protected:
    void SetUp() override { testing::RegisterModule(testing::LibraryPath()); }

    testing::RegistrySandbox sandbox;
    std::optional<FailingComponents> components{std::in_place};
};

std::u16string FixturePath(const char* file) {
    return com::Utf8ToUtf16((testing::FixturesFolder() / file).string());
}

void SetMp3(_CAudioFormat& f, LONG sampleRate, LONG channels, LONG bitRate) {
    ASSERT_EQ(f.put_FormatType(ft_MP3), S_OK);
    ASSERT_EQ(f.put_SampleRate(static_cast<enFrequency>(sampleRate)), S_OK);
    ASSERT_EQ(f.put_Channels(static_cast<enChannels>(channels)), S_OK);
    ASSERT_EQ(f.put_BitRate(static_cast<enBitRate>(bitRate)), S_OK);
}

void SetWma(_CAudioFormat& f, LONG profile) {
    ASSERT_EQ(f.put_FormatType(ft_WMA), S_OK);
    ASSERT_EQ(f.put_WMAProfile(static_cast<enWMAProfiles>(profile)), S_OK);
}

Result ReadText(_CAudioFormat& f, HRESULT (STDMETHODCALLTYPE _CAudioFormat::*get)(BSTR*)) {
    com::Bstr text;
    Result result = ResultOf((f.*get)(text.put()));
    result.outEmpty = text.get() == nullptr;
    return result;
}

Result ReadBytesPerSecond(_CAudioFormat& f) {
    LONG bytes = -1;
    Result result = ResultOf(f.get_BytesPerSecond(&bytes));
    result.outEmpty = bytes == 0;
    return result;
}

struct PassedOnCase {
    const char* name;
    Operation operation;
    // What the run without failure must show, so that the sweep tests a
    // member that works.
    std::function<void(const FaultRun&)> baseline;
};

void PrintTo(const PassedOnCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<PassedOnCase> PassedOnCases() {
    return {
        {"SerialisationWrite",
         {nullptr,
          [](World& w) {
              return ResultOf(w.format.put_Serialisation(
                  com::Bstr(u"FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128").get()));
          }},
         [](const FaultRun& run) {
             EXPECT_EQ(run.after.formatType, ft_MP3);
             EXPECT_EQ(run.after.sampleRate, 48000);
             EXPECT_EQ(run.after.bitRate, 128);
             EXPECT_EQ(run.eventsAfter, 1);
         }},
        {"SerialisationRead",
         {[](World& w) { SetMp3(w.format, 48000, 1, 128); },
          [](World& w) {
              return ReadText(w.format, &_CAudioFormat::get_Serialisation);
          }},
         [](const FaultRun& run) {
             EXPECT_FALSE(run.result.outEmpty);
         }},
        {"WMAPrxFileWrite",
         {nullptr,
          [](World& w) {
              return ResultOf(
                  w.format.put_WMAPrxFile(com::Bstr(FixturePath("pcm-8000-mono.wav")).get()));
          }},
         [](const FaultRun& run) {
             EXPECT_EQ(run.after.wmaPrxFile, FixturePath("pcm-8000-mono.wav"));
         }},
        {"DescriptionOfWma",
         {[](World& w) { SetWma(w.format, 3); },
          [](World& w) {
              return ReadText(w.format, &_CAudioFormat::get_description);
          }},
         [](const FaultRun& run) {
             EXPECT_FALSE(run.result.outEmpty);
         }},
        {"BytesPerSecondOfOgg",
         {[](World& w) {
              SetMp3(w.format, 44100, 2, 128);
              ASSERT_EQ(w.format.put_FormatType(ft_OGG), S_OK);
          },
          [](World& w) {
              return ReadBytesPerSecond(w.format);
          }},
         [](const FaultRun& run) {
             EXPECT_FALSE(run.result.outEmpty);
         }},
        {"BytesPerSecondOfMp2",
         {[](World& w) {
              SetMp3(w.format, 48000, 2, 192);
              ASSERT_EQ(w.format.put_FormatType(ft_MP2), S_OK);
          },
          [](World& w) {
              return ReadBytesPerSecond(w.format);
          }},
         [](const FaultRun& run) {
             EXPECT_FALSE(run.result.outEmpty);
         }},
        {"BytesPerSecondOfWma",
         {[](World& w) { SetWma(w.format, 3); },
          [](World& w) {
              return ReadBytesPerSecond(w.format);
          }},
         [](const FaultRun& run) {
             EXPECT_FALSE(run.result.outEmpty);
         }},
        {"Merge",
         {[](World& w) {
              w.other = testing::CreateAudioFormat();
              SetMp3(*w.other, 48000, 1, 128);
          },
          [](World& w) {
              return ResultOf(w.format.Merge(w.other.get()));
          }},
         [](const FaultRun& run) {
             EXPECT_EQ(run.after.formatType, ft_MP3);
             EXPECT_EQ(run.eventsAfter, run.eventsBefore + 1);
         }},
    };
}

class PassedOn : public FormatFaults, public ::testing::WithParamInterface<PassedOnCase> {};

TEST_P(PassedOn, EveryFailureReachesTheCallerWithNothingUndone) {
    const Sweep sweep = SweepSteps(GetParam().operation);
    ASSERT_EQ(sweep.baseline.result.status, S_OK) << sweep.baseline.result.error;
    GetParam().baseline(sweep.baseline);
    ExpectNothingLeft(sweep.baseline);
    ASSERT_FALSE(sweep.runs.empty());
    for (const FaultRun& run : sweep.runs) {
        ExpectFailurePassedOn(run);
        ExpectNothingLeft(run);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, PassedOn, ::testing::ValuesIn(PassedOnCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FormatFaults, ReadFromAudioFileTrapsOnlyTheOpen) {
    const Operation read{nullptr, [](World& w) {
                             VARIANT_BOOL wasRead = 7;
                             Result result = ResultOf(w.format.ReadFromAudioFile(
                                 com::Bstr(FixturePath("pcm-8000-mono.wav")).get(), &wasRead));
                             result.flag = wasRead;
                             result.outEmpty = wasRead == VARIANT_FALSE;
                             return result;
                         }};
    const Sweep sweep = SweepSteps(read);
    ASSERT_EQ(sweep.baseline.result.status, S_OK);
    EXPECT_EQ(sweep.baseline.result.flag, VARIANT_TRUE);
    EXPECT_EQ(sweep.baseline.after.sampleRate, 8000);
    EXPECT_THAT(sweep.baseline.steps, ::testing::Contains("Codec.OpenFile").Times(1));
    for (const FaultRun& run : sweep.runs) {
        ExpectNothingLeft(run);
        if (run.failed != "Codec.OpenFile") {
            ExpectFailurePassedOn(run);
            continue;
        }
        EXPECT_EQ(run.result.status, S_OK);
        EXPECT_EQ(run.result.flag, VARIANT_FALSE);
        EXPECT_EQ(run.result.error, "");
        EXPECT_EQ(run.after, run.before);
        EXPECT_EQ(run.eventsAfter, run.eventsBefore);
        EXPECT_EQ(run.steps.back(), "Codec.OpenFile") << "CloseFile after a failed open";
    }
}

TEST_F(FormatFaults, DerivedValuesOfWmaIgnoreEveryFailure) {
    const Operation write{[](World& w) { SetWma(w.format, 3); },
                          [](World& w) {
                              return ResultOf(w.format.put_SampleRate(FQ_8_KHZ));
                          }};
    const Sweep sweep = SweepSteps(write);
    ASSERT_EQ(sweep.baseline.result.status, S_OK);
    const testing::HostValues profile = sweep.baseline.after;
    ASSERT_NE(profile.sampleRate, 8000) << "the profile must put its own rate back";
    for (const FaultRun& run : sweep.runs) {
        SCOPED_TRACE("failing " + run.failed);
        ExpectNothingLeft(run);
        EXPECT_EQ(run.result.status, S_OK);
        EXPECT_EQ(run.eventsAfter, run.eventsBefore + 1);
        // Up to the rate's own read, a failure leaves the written rate; the
        // other values then come from the profile as without failure.
        const bool rateKept =
            run.failed == "Profiles.create" || run.failed == "Profiles.LoadProfileFile" ||
            run.failed == "Profiles.SelectProfile" || run.failed == "Profiles.ProfileSampleRate";
        testing::HostValues expected = profile;
        if (rateKept)
            expected.sampleRate = 8000;
        EXPECT_EQ(run.after, expected);
    }
}

TEST_F(FormatFaults, CopyReturnsNothingAndLeavesTheObjectAlone) {
    const Operation copy{[](World& w) { SetMp3(w.format, 22050, 1, 64); },
                         [](World& w) {
                             _CAudioFormat* copied = nullptr;
                             Result result = ResultOf(w.format.Copy(&copied));
                             result.outEmpty = copied == nullptr;
                             if (copied)
                                 copied->Release();
                             return result;
                         }};
    const Sweep sweep = SweepSteps(copy);
    ASSERT_EQ(sweep.baseline.result.status, S_OK);
    EXPECT_FALSE(sweep.baseline.result.outEmpty);
    for (const FaultRun& run : sweep.runs) {
        ExpectFailurePassedOn(run);
        ExpectNothingLeft(run);
        EXPECT_EQ(run.after, run.before);
        EXPECT_EQ(run.eventsAfter, run.eventsBefore);
    }
}

} // namespace

} // namespace orv::faults
