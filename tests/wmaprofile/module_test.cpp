// The component as the library meets it: the providers module registered in
// a private registry, an instance created by ProgID, errors crossing the
// module boundary with their description and source.
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/error_info.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "outside/create.h"
#include "support/registry_sandbox.h"
#include "wma_profile_probe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orv::wmaprofile_test {
namespace {

using ::testing::HasSubstr;

class RegisteredModule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        testing::RegisterModule(testing::ProvidersPath());
    }
    void TearDown() override { CoUninitialize(); }

    testing::RegistrySandbox sandbox_;
};

TEST_F(RegisteredModule, CreatedByProgIdItAnswersLikeTheClassItself) {
    const auto created = outside::CreateWmaProfiles();
    const auto direct = CreateComponent();
    ASSERT_EQ(ProfileCount(*created), ProfileCount(*direct));
    for (const LONG number : {1, 17, 22, 24, ProfileCount(*direct)})
        EXPECT_EQ(ReadProfile(*created, number), ReadProfile(*direct, number)) << number;

    ASSERT_EQ(LoadProfileFile(*created, DataFile("several_profiles.xml")), S_OK)
        << LastErrorDescription();
    EXPECT_EQ(ReadProfile(*created, 4).name, "Web camera stream (Video)");
}

TEST_F(RegisteredModule, FailuresArriveWithDescriptionAndSource) {
    const auto component = outside::CreateWmaProfiles();
    ASSERT_EQ(component->SelectProfile(0), CTL_E_ILLEGALFUNCTIONCALL);
    com::ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
    com::Bstr text;
    ASSERT_EQ(info->GetSource(text.put()), S_OK);
    EXPECT_EQ(text.str(), ProgID_WmaProfileComponent);
    ASSERT_EQ(info->GetDescription(text.put()), S_OK);
    EXPECT_THAT(com::Utf16ToUtf8(text.view()), HasSubstr("Invalid procedure call or argument"));

    EXPECT_EQ(LoadProfileFile(*component, DataFile("absent.xml")), CTL_E_FILENOTFOUND);
    EXPECT_THAT(LastErrorDescription(), HasSubstr("absent.xml"));
}

} // namespace
} // namespace orv::wmaprofile_test
