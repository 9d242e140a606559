#include "error_text.h"

#include "orvcom/text.h"

#include <cstdio>

namespace orv::cli {

std::string ErrorText(const orv::com::ComError& error) {
    char status[24];
    std::snprintf(status, sizeof status, "0x%08X", static_cast<unsigned>(error.status()));
    if (error.description().empty())
        return std::string("error ") + status;
    return orv::com::Utf16ToUtf8(error.description()) + " (" + status + ")";
}

} // namespace orv::cli
