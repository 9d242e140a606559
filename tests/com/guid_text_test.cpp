// GUID text in the braced registry form: written in upper case, read in
// either case, anything else refused with CO_E_CLASSSTRING.
#include "orvane/orvane.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr const char16_t* ClassText = u"{DF35B6D7-EE49-4BCB-A551-440732DAEF86}";

TEST(GuidText, WritesTheBracedUpperCaseForm) {
    OLECHAR text[39];
    EXPECT_EQ(StringFromGUID2(CLSID_CAudioFormat, text, 39), 39);
    EXPECT_EQ(std::u16string(text), ClassText);
    EXPECT_EQ(orv::com::GuidText(CLSID_CAudioFormat), ClassText);
}

TEST(GuidText, WritesLeadingZeros) {
    const GUID small = {0x1, 0x2, 0x3, {0, 0x4, 0, 0, 0, 0, 0, 0x5}};
    EXPECT_EQ(orv::com::GuidText(small), u"{00000001-0002-0003-0004-000000000005}");
}

TEST(GuidText, RefusesABufferTooSmall) {
    OLECHAR text[38] = {u'x'};
    EXPECT_EQ(StringFromGUID2(CLSID_CAudioFormat, text, 38), 0);
    EXPECT_EQ(text[0], u'x');
    EXPECT_EQ(StringFromGUID2(CLSID_CAudioFormat, nullptr, 39), 0);
}

TEST(GuidFromText, ReadsEitherCase) {
    for (const char16_t* text :
         {u"{DF35B6D7-EE49-4BCB-A551-440732DAEF86}", u"{df35b6d7-ee49-4bcb-a551-440732daef86}",
          u"{Df35B6d7-eE49-4bCb-A551-440732dAeF86}"}) {
        CLSID parsed{};
        ASSERT_EQ(CLSIDFromString(text, &parsed), S_OK) << std::string(text, text + 38);
        EXPECT_EQ(parsed, CLSID_CAudioFormat);
    }
}

TEST(GuidFromText, RoundTripsEveryByte) {
    const GUID all = {0xFEDCBA98, 0x7654, 0x3210, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    CLSID parsed{};
    ASSERT_EQ(CLSIDFromString(orv::com::GuidText(all).c_str(), &parsed), S_OK);
    EXPECT_EQ(parsed, all);
}

class MalformedGuidText : public ::testing::TestWithParam<std::u16string> {};

TEST_P(MalformedGuidText, IsAClassStringError) {
    CLSID parsed = CLSID_CAudioFormat;
    EXPECT_EQ(CLSIDFromString(GetParam().c_str(), &parsed), CO_E_CLASSSTRING);
    EXPECT_EQ(parsed, GUID_NULL);
}

INSTANTIATE_TEST_SUITE_P(Texts, MalformedGuidText,
                         ::testing::Values(u"", u"{", u"DF35B6D7-EE49-4BCB-A551-440732DAEF86",
                                           u"{DF35B6D7-EE49-4BCB-A551-440732DAEF86",
                                           u"{DF35B6D7-EE49-4BCB-A551-440732DAEF86}x",
                                           u"{DF35B6D7-EE49-4BCB-A551-440732DAEF8}",
                                           u"{DF35B6D7-EE49-4BCB-A551-440732DAEF8G}",
                                           u"{DF35B6D7EE49-4BCB-A551-440732DAEF86-}",
                                           u"(DF35B6D7-EE49-4BCB-A551-440732DAEF86)",
                                           u"{ F35B6D7-EE49-4BCB-A551-440732DAEF86}",
                                           u"{+F35B6D7-EE49-4BCB-A551-440732DAEF86}",
                                           u"Orvane.CAudioFormat"));

TEST(GuidFromText, RefusesNullPointers) {
    CLSID parsed{};
    EXPECT_EQ(CLSIDFromString(nullptr, &parsed), E_INVALIDARG);
    EXPECT_EQ(CLSIDFromString(ClassText, nullptr), E_POINTER);
}

} // namespace
