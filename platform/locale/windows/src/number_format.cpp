// Digit grouping and the negative form from the user's locale, as the
// system formats numbers; decimals read in the C locale.
#include "orvlocale/number_format.h"

#include "orvcom/ole_text.h"

#include <cstdlib>
#include <locale.h>
#include <string>

namespace orv::locale {

namespace {

std::wstring UserLocaleText(LCTYPE item) {
    wchar_t text[16] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, 16);
    return length > 0 ? std::wstring(text, static_cast<std::size_t>(length - 1)) : std::wstring();
}

// LOCALE_SGROUPING ("3;0", "3;2;0") as NUMBERFMT's Grouping (30, 320): the
// sizes run together, and a trailing 0 means the last size repeats, which
// NUMBERFMT says by leaving that 0 off.
UINT GroupingOf(const std::wstring& sizes) {
    UINT grouping = 0;
    std::wstring digits;
    for (wchar_t c : sizes)
        if (c >= L'0' && c <= L'9')
            digits.push_back(c);
    const bool repeats = digits.size() > 1 && digits.back() == L'0';
    if (repeats)
        digits.pop_back();
    for (wchar_t c : digits)
        grouping = grouping * 10 + static_cast<UINT>(c - L'0');
    return repeats ? grouping : grouping * 10;
}

// LOCALE_INEGNUMBER: where the sign goes, or brackets; "-1" if unknown.
UINT NegativeOrder() {
    DWORD order = 1;
    if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_INEGNUMBER | LOCALE_RETURN_NUMBER,
                         reinterpret_cast<LPWSTR>(&order), sizeof order / sizeof(wchar_t)))
        return 1;
    return order;
}

} // namespace

std::u16string FormatGroupedNumber(std::int64_t value) {
    // The system writes a negative value in the user's form, with the
    // user's sign (LOCALE_SNEGATIVESIGN), for a "-" in front of the digits.
    const std::wstring digits = std::to_wstring(value);
    std::wstring separator = UserLocaleText(LOCALE_STHOUSAND);
    std::wstring point = UserLocaleText(LOCALE_SDECIMAL);
    NUMBERFMTW format{};
    format.NumDigits = 0;
    // Without it, zero itself has no digit left ("Hz" for a rate of 0).
    format.LeadingZero = 1;
    format.Grouping = GroupingOf(UserLocaleText(LOCALE_SGROUPING));
    format.lpDecimalSep = point.data();
    format.lpThousandSep = separator.data();
    format.NegativeOrder = NegativeOrder();
    wchar_t text[64] = {};
    const int length =
        GetNumberFormatEx(LOCALE_NAME_USER_DEFAULT, 0, digits.c_str(), &format, text, 64);
    return length > 0 ? std::u16string(com::TextOf(text, static_cast<std::size_t>(length - 1)))
                      : std::u16string(digits.begin(), digits.end());
}

double ReadCDecimal(const std::string& text) {
    static const _locale_t c = _create_locale(LC_ALL, "C");
    return _strtod_l(text.c_str(), nullptr, c);
}

} // namespace orv::locale
