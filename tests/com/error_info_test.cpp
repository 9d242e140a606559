// Error information lives per thread: what one thread sets, another never
// sees, and GetErrorInfo hands the object over and clears the slot.
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/com_ptr.h"
#include "orvcom/error_info.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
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

// What an error says to the developer, who learns where it was raised.
std::string WhatOf(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const orv::com::ComError& error) {
        return error.what();
    }
    return "<nothing raised>";
}

// The developer learns where an error was raised, and where a caller passed
// it on; the description and the published error information, which users
// see, carry no trace of it.
TEST(ErrorInfoBoundary, AnErrorTellsOnlyTheDeveloperWhereItWasRaised) {
    const auto raise = [] {
        throw orv::com::ComError(E_INVALIDARG, u"The value is out of range");
    };
    const std::string raisedAt = "[com/error_info_test.cpp:" + std::to_string(__LINE__ - 2) + "]";
    EXPECT_EQ(WhatOf(raise), "0x80070057: The value is out of range " + raisedAt);

    EXPECT_EQ(orv::com::Guarded(u"Test", raise), E_INVALIDARG);
    const auto passOn = [] {
        orv::com::ThrowIfFailed(E_INVALIDARG);
    };
    const std::string passedOnAt = "[com/error_info_test.cpp:" + std::to_string(__LINE__ - 2) + "]";
    EXPECT_EQ(WhatOf(passOn), "0x80070057: The value is out of range " + passedOnAt);
}

// A caller that traps a failure takes its error information with it.
TEST(ErrorInfoBoundary, ATrappedFailureLeavesNothingBehind) {
    const HRESULT status = orv::com::Guarded(
        u"Test", [] { throw orv::com::ComError(E_FAIL, u"The inner call failed"); });
    const auto failure = orv::com::FailureOf(status);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->description(), u"The inner call failed");
    EXPECT_EQ(TakeDescription(), u"<none>");
    EXPECT_FALSE(orv::com::FailureOf(S_OK));
    EXPECT_FALSE(orv::com::FailureOf(S_FALSE));
}

// Error information is written only where a failure crosses the boundary: a
// call that succeeds leaves the slot as it found it.
TEST(ErrorInfoBoundary, ASucceedingCallWritesNoErrorInformation) {
    SetDescription(u"the host's own");
    EXPECT_EQ(orv::com::Guarded(u"Test", [] {}), S_OK);
    EXPECT_EQ(TakeDescription(), u"the host's own");
}

// An object with getters as an interface declares them: a number, a text,
// and one that fails as a component's boundary does, with its description.
struct Getters {
    HRESULT STDMETHODCALLTYPE get_Number(LONG* result) {
        *result = 44100;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Text(BSTR* result) {
        *result = orv::com::AllocBstr(u"Windows WAV");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Failing(LONG* result) {
        *result = 0;
        return orv::com::Guarded(u"Test.Getters",
                                 [] { throw orv::com::ComError(E_FAIL, u"No profile selected"); });
    }
};

TEST(CheckedGet, GivesTheGettersValueAndATextInItsOwner) {
    Getters object;
    const LONG number = orv::com::Get(object, &Getters::get_Number);
    EXPECT_EQ(number, 44100);
    const Bstr text = orv::com::Get(object, &Getters::get_Text);
    EXPECT_EQ(text.view(), u"Windows WAV");
    EXPECT_EQ(orv::com::TryGet(object, &Getters::get_Number), std::optional<LONG>(44100));
    EXPECT_EQ(orv::com::TryGet(object, &Getters::get_Text)->view(), u"Windows WAV");
    EXPECT_EQ(TakeDescription(), u"<none>");
}

// The failure carries the getter's error information, off the thread, and
// tells the developer the caller's line, not the helper's.
TEST(CheckedGet, ThrowsTheGettersFailureWhereItWasCalled) {
    Getters object;
    try {
        orv::com::Get(object, &Getters::get_Failing);
        FAIL() << "a failing getter must throw";
    } catch (const orv::com::ComError& error) {
        const std::string calledAt =
            "[com/error_info_test.cpp:" + std::to_string(__LINE__ - 4) + "]";
        EXPECT_EQ(error.status(), E_FAIL);
        EXPECT_EQ(error.description(), u"No profile selected");
        EXPECT_EQ(error.source(), u"Test.Getters");
        EXPECT_EQ(std::string(error.what()), "0x80004005: No profile selected " + calledAt);
    }
    EXPECT_EQ(TakeDescription(), u"<none>");
}

TEST(CheckedGet, TryGetTrapsTheFailureAndLeavesNothingBehind) {
    Getters object;
    SetDescription(u"stale");
    EXPECT_EQ(orv::com::TryGet(object, &Getters::get_Failing), std::nullopt);
    EXPECT_EQ(TakeDescription(), u"<none>");
}

} // namespace
