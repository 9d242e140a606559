#include "chooser_host.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/error_info.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"

namespace orv::testing {

void ChooserHost::SetUp() {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    RegisterModule(LibraryPath());
    RegisterModule(ProvidersPath());
}

void ChooserHost::TearDown() {
    CoUninitialize();
}

std::string ChooserHost::SerialisationOf(_CAudioFormat& format) {
    com::Bstr text;
    EXPECT_EQ(format.get_Serialisation(text.put()), S_OK);
    return com::Utf16ToUtf8(text.view());
}

ChooserOutcome ChooserHost::Show(_CAudioFormat& format, LONG allowedTypes, LONG flags) {
    ChooserOutcome outcome{E_UNEXPECTED, 7, {}};
    outcome.status =
        format.ShowFormatChooser(static_cast<enFormatType>(allowedTypes),
                                 static_cast<enFormatChooserFlags>(flags), &outcome.accepted);
    if (FAILED(outcome.status)) {
        com::ComPtr<IErrorInfo> info;
        com::Bstr text;
        if (GetErrorInfo(0, info.put()) == S_OK && info &&
            SUCCEEDED(info->GetDescription(text.put())))
            outcome.error = com::Utf16ToUtf8(text.view());
    }
    return outcome;
}

} // namespace orv::testing
