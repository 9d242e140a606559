#include "orvlocale/number_format.h"

#include "orvcom/text.h"

#include <climits>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orv::locale {

namespace {

// What a locale says about grouping the digits of a whole number.
struct DigitGrouping {
    std::u16string separator;
    // Group sizes from the right, as the locale's GROUPING gives them.
    std::string sizes;
};

std::string UserNumericLocale() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

DigitGrouping GroupingOf(const std::string& name) {
    const locale_t numeric = ::newlocale(LC_NUMERIC_MASK, name.c_str(), locale_t{});
    if (!numeric)
        return {};
    DigitGrouping grouping{com::Utf8ToUtf16(::nl_langinfo_l(THOUSANDS_SEP, numeric)),
                           ::nl_langinfo_l(GROUPING, numeric)};
    ::freelocale(numeric);
    return grouping;
}

// Opening a locale reads the locale archive; each name is looked up once.
DigitGrouping CachedGroupingOf(const std::string& name) {
    static std::mutex guard;
    static std::unordered_map<std::string, DigitGrouping> known;
    const std::lock_guard lock(guard);
    auto found = known.find(name);
    if (found == known.end())
        found = known.emplace(name, GroupingOf(name)).first;
    return found->second;
}

// Inserts the separator between groups of the digit text, counting from the
// right: each size in turn, the last one repeating, CHAR_MAX or a size of 0
// at the start ending all grouping.
std::u16string Grouped(std::u16string_view digits, const DigitGrouping& grouping) {
    if (grouping.separator.empty() || grouping.sizes.empty())
        return std::u16string(digits);
    std::u16string reversed;
    std::size_t sizeIndex = 0;
    int size = grouping.sizes[0];
    int inGroup = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (size > 0 && size != CHAR_MAX && inGroup == size) {
            reversed.append(grouping.separator.rbegin(), grouping.separator.rend());
            inGroup = 0;
            if (sizeIndex + 1 < grouping.sizes.size() && grouping.sizes[sizeIndex + 1] != 0)
                size = grouping.sizes[++sizeIndex];
        }
        reversed.push_back(*it);
        ++inGroup;
    }
    return std::u16string(reversed.rbegin(), reversed.rend());
}

} // namespace

std::u16string FormatGroupedNumber(std::int64_t value) {
    // The magnitude as unsigned, so that the most negative value has one too.
    const std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    const std::string ascii = std::to_string(magnitude);
    const std::u16string digits(ascii.begin(), ascii.end());
    std::u16string text = Grouped(digits, CachedGroupingOf(UserNumericLocale()));
    if (value < 0)
        text.insert(text.begin(), u'-');
    return text;
}

double ReadCDecimal(const std::string& text) {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return ::strtod_l(text.c_str(), nullptr, c);
}

} // namespace orv::locale
