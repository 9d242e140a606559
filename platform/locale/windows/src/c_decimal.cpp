#include "orvlocale/c_decimal.h"

#include <cstdlib>
#include <locale.h>

namespace orv::locale {

double ReadCDecimal(const std::string& text) {
    static const _locale_t c = _create_locale(LC_ALL, "C");
    return _strtod_l(text.c_str(), nullptr, c);
}

} // namespace orv::locale
