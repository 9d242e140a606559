// A host that writes a property through IDispatch with a fraction: the value
// is coerced as automation coerces, rounding half to even, before the
// property sees it.
#include "format_fixture.h"
#include "orvcom/variant_owner.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

HRESULT PutThroughDispatch(_CAudioFormat* format, DISPID member, double value) {
    VARIANT argument;
    argument.vt = VT_R8;
    argument.dblVal = value;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&argument, &named, 1, 1};
    EXCEPINFO error{};
    UINT badArgument = 0;
    const HRESULT hr = format->Invoke(member, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr,
                                      &error, &badArgument);
    SysFreeString(error.bstrSource);
    SysFreeString(error.bstrDescription);
    SysFreeString(error.bstrHelpFile);
    return hr;
}

TEST_F(FormatFixture, AFractionalSampleRateWrittenThroughDispatchRoundsHalfToEven) {
    struct Case {
        double written;
        LONG stored;
    };
    for (const Case c : {Case{22050.5, 22050}, Case{22049.5, 22050}, Case{44100.5, 44100}}) {
        auto host = NewFormat();
        host.SetFormatType(ft_WAV);
        host.SetSampleRate(8000);
        ASSERT_EQ(PutThroughDispatch(host.get(), DISPID_CAudioFormat_SampleRate, c.written), S_OK)
            << c.written;
        EXPECT_EQ(host.SampleRate(), c.stored) << c.written;
    }
}

} // namespace
} // namespace orv::testing
