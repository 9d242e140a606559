// Whole numbers in the user's regional settings on Windows: the grouping,
// the negative form and the negative sign, each applying from the next call
// on. The settings are the prefix's user's, restored after each case.
#include "orvcom/text.h"
#include "orvlocale/number_format.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <windows.h>

namespace orv::locale {
namespace {

class UserSettings : public ::testing::Test {
protected:
    static constexpr LCTYPE Items[] = {LOCALE_STHOUSAND, LOCALE_INEGNUMBER, LOCALE_SNEGATIVESIGN};
    std::wstring saved[3];

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            wchar_t text[16] = {};
            ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, Items[i], text, 16), 0);
            saved[i] = text;
        }
        Set(LOCALE_STHOUSAND, L",");
        Set(LOCALE_INEGNUMBER, L"1");
        Set(LOCALE_SNEGATIVESIGN, L"-");
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i)
            Set(Items[i], saved[i].c_str());
    }
    static void Set(LCTYPE item, const wchar_t* value) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, item, value)) << item;
    }
    static std::string Format(std::int64_t value) {
        return com::Utf16ToUtf8(FormatGroupedNumber(value));
    }
};

TEST_F(UserSettings, NegativeNumbersTakeTheUsersFormAndSign) {
    const struct {
        const wchar_t* form;
        const wchar_t* sign;
        const wchar_t* separator;
        std::int64_t value;
        const char* text;
    } cases[] = {
        {L"1", L"-", L",", -22050, "-22,050"},
        {L"0", L"-", L" ", -8000, "(8 000)"},
        {L"1", L"~", L",", -22050, "~22,050"},
        {L"2", L"-", L",", -8000, "- 8,000"},
        {L"3", L"-", L",", -8000, "8,000-"},
        {L"4", L"-", L",", -8000, "8,000 -"},
        {L"0", L"-", L",", 8000, "8,000"},
        {L"1", L"~", L",", 0, "0"},
        {L"1", L"-", L",", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        Set(LOCALE_INEGNUMBER, c.form);
        Set(LOCALE_SNEGATIVESIGN, c.sign);
        Set(LOCALE_STHOUSAND, c.separator);
        EXPECT_EQ(Format(c.value), c.text) << c.value;
    }
}

TEST_F(UserSettings, AChangeAppliesToTheNextCall) {
    EXPECT_EQ(Format(-48000), "-48,000");
    Set(LOCALE_INEGNUMBER, L"0");
    EXPECT_EQ(Format(-48000), "(48,000)");
    Set(LOCALE_INEGNUMBER, L"1");
    EXPECT_EQ(Format(-48000), "-48,000");
}

} // namespace
} // namespace orv::locale
