#include "orvlocale/c_decimal.h"

#include <cstdlib>
#include <locale.h>

namespace orv::locale {

double ReadCDecimal(const std::string& text) {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return ::strtod_l(text.c_str(), nullptr, c);
}

} // namespace orv::locale
