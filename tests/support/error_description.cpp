#include "support/error_description.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/com_ptr.h"
#include "orvcom/text.h"

namespace orv::testing {

std::string LastErrorDescription() {
    com::ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) != S_OK || !info)
        return {};
    com::Bstr text;
    if (FAILED(info->GetDescription(text.put())))
        return {};
    return com::Utf16ToUtf8(text.view());
}

} // namespace orv::testing
