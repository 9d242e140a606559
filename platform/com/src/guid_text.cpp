#include "orvcom/ole_text.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"

namespace orv::com {

std::u16string GuidText(REFGUID guid) {
    constexpr int chars = 38; // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    OLECHAR text[chars + 1];
    StringFromGUID2(guid, text, chars + 1);
    return std::u16string(TextOf(text, chars));
}

} // namespace orv::com
