// Automation strings keep the documented layout: a 32-bit byte count just
// before the text, the text NUL-terminated, a null BSTR reading as empty.
#include "orvcom/bstr.h"
#include "orvcom/bstr_owner.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

using orv::com::Bstr;

std::uint32_t PrefixOf(BSTR s) {
    std::uint32_t count = 0;
    std::memcpy(&count, reinterpret_cast<const char*>(s) - 4, 4);
    return count;
}

class BstrLayout : public ::testing::TestWithParam<std::u16string> {};

TEST_P(BstrLayout, CountsBytesBeforeTheTextAndEndsInNul) {
    const std::u16string& text = GetParam();
    Bstr s(text);
    ASSERT_NE(s.get(), nullptr);
    EXPECT_EQ(PrefixOf(s.get()), text.size() * sizeof(OLECHAR));
    EXPECT_EQ(SysStringByteLen(s.get()), text.size() * sizeof(OLECHAR));
    EXPECT_EQ(SysStringLen(s.get()), text.size());
    EXPECT_EQ(s.get()[text.size()], u'\0');
    EXPECT_EQ(std::u16string(s.get(), text.size()), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, BstrLayout,
                         ::testing::Values(std::u16string(u""), std::u16string(u"a"),
                                           std::u16string(u"Orvane v1"),
                                           std::u16string(u"in\0side", 7),
                                           std::u16string(u"\xD83C\xDFB5 notes")));

TEST(BstrNull, ReadsAsEmpty) {
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    SysFreeString(nullptr);
    EXPECT_EQ(Bstr().view(), u"");
}

TEST(BstrAllocation, LengthWithoutTextGivesZeroedCharacters) {
    Bstr s = Bstr::attach(SysAllocStringLen(nullptr, 3));
    ASSERT_NE(s.get(), nullptr);
    EXPECT_EQ(s.view(), std::u16string_view(u"\0\0\0", 3));
}

TEST(BstrAllocation, OddByteCountStillEndsInAWholeNulCharacter) {
    Bstr s = Bstr::attach(SysAllocStringByteLen("abc", 3));
    ASSERT_NE(s.get(), nullptr);
    EXPECT_EQ(PrefixOf(s.get()), 3u);
    EXPECT_EQ(SysStringLen(s.get()), 1u);
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.get());
    EXPECT_EQ(std::memcmp(bytes, "abc", 3), 0);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[4], 0);
}

TEST(BstrAllocation, ReallocatingFromItsOwnTextKeepsTheText) {
    Bstr s(u"keep this");
    ASSERT_TRUE(SysReAllocStringLen(s.ref(), s.get() + 5, 4));
    EXPECT_EQ(s.view(), u"this");
    EXPECT_EQ(PrefixOf(s.get()), 8u);
}

} // namespace
