// WMA asks a new profile component for the selected profile's bit rate.
#include "format_under_test.h"
#include "scripted_components.h"

#include <gtest/gtest.h>

namespace orv::byte_rate_test {
namespace {

using Calls = std::vector<std::string>;

class WmaByteRate : public ::testing::Test {
protected:
    // A WMA object with the profile chosen, the script's calls cleared.
    void ChooseProfile(LONG profile, std::u16string_view profileFile = u"") {
        f.format.SetWMAProfile(profile);
        f.format.SetWMAPrxFile(profileFile);
        f.format.SetFormatType(ft_WMA);
        Profiles().calls.clear();
    }

    InstalledStandIns standIns;
    FormatUnderTest f;
};

TEST_F(WmaByteRate, EighthOfTheProfileBitRate) {
    const struct {
        LONG bitRate;
        LONG bytesPerSecond;
    } cases[] = {{64040, 8005}, {128000, 16000}, {6500, 812}, {7, 0}, {-9, -1}};
    ChooseProfile(3);
    for (const auto& c : cases) {
        Profiles().everyNumber->bitRate = c.bitRate;
        EXPECT_EQ(f.format.BytesPerSecond().value(), c.bytesPerSecond) << c.bitRate;
    }
}

TEST_F(WmaByteRate, LoadsTheProfileFileOnlyWhenThereIsOne) {
    ChooseProfile(3);
    f.format.BytesPerSecond().value();
    EXPECT_EQ(Profiles().calls, (Calls{"SelectProfile(3)", "get_ProfileBitRate"}));

    ChooseProfile(2, u"/profiles/speech.prx");
    f.format.BytesPerSecond().value();
    EXPECT_EQ(Profiles().calls, (Calls{"LoadProfileFile(/profiles/speech.prx)", "SelectProfile(2)",
                                       "get_ProfileBitRate"}));
    EXPECT_EQ(Profiles().alive, 0);
}

TEST_F(WmaByteRate, ProfileZeroIsStillSelected) {
    ChooseProfile(0);
    Profiles().everyNumber->bitRate = 32000;
    EXPECT_EQ(f.format.BytesPerSecond().value(), 4000);
    EXPECT_EQ(Profiles().calls, (Calls{"SelectProfile(0)", "get_ProfileBitRate"}));

    Profiles().failing = {"SelectProfile"};
    EXPECT_EQ(StatusOf([&] { f.format.BytesPerSecond().value(); }), E_FAIL);
}

TEST_F(WmaByteRate, FailingOperationFailsTheRead) {
    for (const char* failing : {"LoadProfileFile", "SelectProfile", "get_ProfileBitRate"}) {
        ChooseProfile(4, u"/profiles/music.prx");
        Profiles().failing = {failing};
        EXPECT_EQ(StatusOf([&] { f.format.BytesPerSecond().value(); }), E_FAIL) << failing;
        EXPECT_EQ(Profiles().alive, 0) << failing;
        Profiles().failing.clear();
    }
}

TEST(WmaByteRateWithoutComponent, FailsWithCannotCreateObject) {
    InstalledStandIns withoutProfiles(true, false);
    FormatUnderTest f;
    f.format.SetFormatType(ft_WMA);
    EXPECT_EQ(StatusOf([&] { f.format.BytesPerSecond().value(); }), CTL_E_CANTCREATEOBJECT);
}

} // namespace
} // namespace orv::byte_rate_test
