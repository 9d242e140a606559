#include "error_text.h"

#include "orvcom/text.h"

#include <cstdio>

namespace orv::cli {

std::string ErrorText(const orv::com::ComError& error) {
    char status[24];
    std::snprintf(status, sizeof status, "0x%08X", static_cast<unsigned>(error.status()));
    if (error.description().empty())
        return std::string("error ") + status;
    // A file name in the reason shows as the user gave it, whatever its bytes.
    return orv::com::Utf16ToPath(error.description()) + " (" + status + ")";
}

} // namespace orv::cli
