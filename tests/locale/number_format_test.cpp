// Whole numbers grouped by the user's locale, which is read again at every call.
#include "orvcom/text.h"
#include "orvlocale/number_format.h"
#include "support/environment.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace orv::locale {
namespace {

// The three variables that choose the numeric locale, cleared for each test
// and restored afterwards.
class UserLocale : public ::testing::Test {
protected:
    static constexpr const char* Variables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

    UserLocale() {
        for (const char* name : Variables)
            environment.Remove(name);
    }
    // Sets name to value, or removes it when value is null.
    void Set(const char* name, const char* value) {
        if (value)
            environment.Set(name, value);
        else
            environment.Remove(name);
    }
    static std::string Format(std::int64_t value) {
        return com::Utf16ToUtf8(FormatGroupedNumber(value));
    }

    orv::testing::ScopedEnvironment environment;
};

TEST_F(UserLocale, GroupsDigitsAsTheLocaleDoes) {
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    const struct {
        const char* locale;
        std::int64_t value;
        const char* text;
    } cases[] = {
        {"en_US.UTF-8", 44100, "44,100"},
        {"en_US.UTF-8", 0, "0"},
        {"en_US.UTF-8", 999, "999"},
        {"en_US.UTF-8", 1000, "1,000"},
        {"en_US.UTF-8", 1234567, "1,234,567"},
        {"en_US.UTF-8", -44100, "-44,100"},
        {"en_US.UTF-8", -100, "-100"},
        {"en_US.UTF-8", lowest, "-9,223,372,036,854,775,808"},
        {"en_GB.UTF-8", 22050, "22,050"},
        {"de_DE.UTF-8", 44100, "44.100"},
        {"de_DE.UTF-8", 2147483647, "2.147.483.647"},
        {"de_DE.UTF-8", -8000, "-8.000"},
        {"C", 44100, "44100"},
        {"POSIX", 1234567, "1234567"},
        {"xx_NOWHERE.UTF-8", 44100, "44100"},
    };
    for (const auto& c : cases) {
        Set("LANG", c.locale);
        EXPECT_EQ(Format(c.value), c.text) << c.locale << " " << c.value;
    }
}

TEST_F(UserLocale, AllThenNumericThenLangDecide) {
    const struct {
        const char* all;
        const char* numeric;
        const char* lang;
        const char* text;
    } cases[] = {
        {nullptr, nullptr, nullptr, "44100"},
        {nullptr, nullptr, "de_DE.UTF-8", "44.100"},
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", "44,100"},
        {"de_DE.UTF-8", "en_US.UTF-8", "C", "44.100"},
        {"C", "de_DE.UTF-8", "en_US.UTF-8", "44100"},
        {"", "de_DE.UTF-8", "en_US.UTF-8", "44.100"},
        {"", "", "en_US.UTF-8", "44,100"},
    };
    for (const auto& c : cases) {
        const char* values[] = {c.all, c.numeric, c.lang};
        for (int i = 0; i < 3; ++i)
            Set(Variables[i], values[i]);
        EXPECT_EQ(Format(44100), c.text)
            << (c.all ? c.all : "-") << " " << (c.numeric ? c.numeric : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST_F(UserLocale, AChangeAppliesToTheNextCall) {
    Set("LC_NUMERIC", "en_US.UTF-8");
    EXPECT_EQ(Format(48000), "48,000");
    Set("LC_NUMERIC", "de_DE.UTF-8");
    EXPECT_EQ(Format(48000), "48.000");
    Set("LC_NUMERIC", "en_US.UTF-8");
    EXPECT_EQ(Format(48000), "48,000");
}

} // namespace
} // namespace orv::locale
