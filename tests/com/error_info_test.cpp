// Error information lives per thread: what one thread sets, another never
// sees, and GetErrorInfo hands the object over and clears the slot.
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/com_ptr.h"
#include "orvcom/error_info.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using orv::com::Bstr;
using orv::com::ComPtr;

void SetDescription(const char16_t* text) {
    ComPtr<ICreateErrorInfo> create;
    ASSERT_EQ(CreateErrorInfo(create.put()), S_OK);
    ASSERT_EQ(create->SetDescription(const_cast<LPOLESTR>(text)), S_OK);
    auto info = create.query<IErrorInfo>();
    ASSERT_TRUE(info);
    ASSERT_EQ(SetErrorInfo(0, info.get()), S_OK);
}

std::u16string TakeDescription() {
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) != S_OK || !info)
        return u"<none>";
    Bstr text;
    info->GetDescription(text.put());
    return text.str();
}

TEST(ErrorInfo, IsNotSeenOnAnotherThread) {
    SetDescription(u"main thread failure");
    std::u16string seenElsewhere;
    std::thread other([&] { seenElsewhere = TakeDescription(); });
    other.join();
    EXPECT_EQ(seenElsewhere, u"<none>");
    EXPECT_EQ(TakeDescription(), u"main thread failure");
}

TEST(ErrorInfo, EachThreadKeepsItsOwn) {
    SetDescription(u"main");
    std::u16string otherResult;
    std::thread other([&] {
        SetDescription(u"other");
        otherResult = TakeDescription();
    });
    other.join();
    EXPECT_EQ(otherResult, u"other");
    EXPECT_EQ(TakeDescription(), u"main");
}

TEST(ErrorInfo, GetClearsTheSlot) {
    SetDescription(u"once");
    EXPECT_EQ(TakeDescription(), u"once");
    ComPtr<IErrorInfo> info;
    EXPECT_EQ(GetErrorInfo(0, info.put()), S_FALSE);
    EXPECT_FALSE(info);
}

TEST(ErrorInfo, SettingNullClears) {
    SetDescription(u"stale");
    ASSERT_EQ(SetErrorInfo(0, nullptr), S_OK);
    EXPECT_EQ(TakeDescription(), u"<none>");
}

TEST(ErrorInfoBoundary, GuardedPublishesTheFailureThatThrowIfFailedReadsBack) {
    const HRESULT status = orv::com::Guarded(u"Orvane.CAudioFormat", [] {
        throw orv::com::ComError(CTL_E_INVALIDPROPERTYVALUE, u"Invalid property value");
    });
    EXPECT_EQ(status, CTL_E_INVALIDPROPERTYVALUE);
    try {
        orv::com::ThrowIfFailed(status);
        FAIL() << "a failed status must throw";
    } catch (const orv::com::ComError& error) {
        EXPECT_EQ(error.status(), CTL_E_INVALIDPROPERTYVALUE);
        EXPECT_EQ(error.description(), u"Invalid property value");
        EXPECT_EQ(error.source(), u"Orvane.CAudioFormat");
    }
    EXPECT_EQ(TakeDescription(), u"<none>") << "reading the error must consume it";
}

} // namespace
