// ShowFormatChooser from a C++ host, late-bound through IDispatch, with the
// registered DLLs and a window of the host's own that is active: the
// chooser's dialog is owned by it, keeps it from input while shown, carries
// the library's icon and caption, and what the user takes is what the host
// gets. Run it under an X server.
#include "orvcom/com_ptr.h"
#include "orvcom/variant_owner.h"
#include "support/registry_sandbox.h"
#include "window_user.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ole2.h>
#include <oleauto.h>
#include <string>
#include <vector>
#include <windows.h>

namespace orv::testing {
namespace {

// Runs a member of the object by name; the result, or VT_ERROR with the
// failure's status in scode.
com::Variant Call(IDispatch& object, const wchar_t* name, WORD kind,
                  std::initializer_list<VARIANT> arguments) {
    DISPID member = DISPID_UNKNOWN;
    auto* text = const_cast<LPOLESTR>(name);
    com::Variant result;
    HRESULT status = object.GetIDsOfNames(IID_NULL, &text, 1, LOCALE_USER_DEFAULT, &member);
    if (SUCCEEDED(status)) {
        // Arguments travel last first.
        std::vector<VARIANT> reversed(arguments.begin(), arguments.end());
        std::reverse(reversed.begin(), reversed.end());
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS parameters{reversed.data(), kind == DISPATCH_PROPERTYPUT ? &named : nullptr,
                              static_cast<UINT>(reversed.size()),
                              kind == DISPATCH_PROPERTYPUT ? 1u : 0u};
        EXCEPINFO exception{};
        status = object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters,
                               kind == DISPATCH_PROPERTYPUT ? nullptr : result.put(), &exception,
                               nullptr);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrHelpFile);
    }
    if (FAILED(status)) {
        result.put()->vt = VT_ERROR;
        result.get().scode = status;
    }
    return result;
}

VARIANT Long(LONG value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

std::string Serialisation(IDispatch& format) {
    const com::Variant text = Call(format, L"Serialisation", DISPATCH_PROPERTYGET, {});
    std::string result;
    if (text.get().vt == VT_BSTR)
        for (const wchar_t* c = text.get().bstrVal; c && *c; ++c)
            result += static_cast<char>(*c);
    return result;
}

// The host's thread joins a single-threaded apartment and registers the DLLs
// as regsvr32 does, in a registry without this system's classes.
class Win32ChooserHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        modules_ = std::make_unique<RegisteredModules>(RegisteredModules::LibraryAndProviders);
    }
    static void TearDownTestSuite() {
        modules_.reset();
        CoUninitialize();
    }

private:
    static inline std::unique_ptr<RegisteredModules> modules_;
};

TEST_F(Win32ChooserHost, TheHostsWindowOwnsTheChooser) {
    com::ComPtr<IDispatch> format;
    CLSID id{};
    ASSERT_TRUE(SUCCEEDED(CLSIDFromProgID(L"Orvane.CAudioFormat", &id)) &&
                SUCCEEDED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                           format.put_void())))
        << "CAudioFormat created by ProgID";
    com::Variant mp3;
    mp3.get().vt = VT_BSTR;
    mp3.get().bstrVal = SysAllocString(L"FormatType=MP3 SampleRate=22050 Channels=1 BitRate=64");
    Call(*format, L"Serialisation", DISPATCH_PROPERTYPUT, {mp3.get()});
    const std::string before = Serialisation(*format);

    const HostWindow host;
    WhenShown([&host](HWND dialog) {
        EXPECT_EQ(TextOf(dialog), "Choose Audio Format") << "caption";
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), host.get()) << "owned by the host's active window";
        EXPECT_FALSE(IsWindowEnabled(host.get()))
            << "the host takes no input while the dialog shows";
        EXPECT_NE(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0), 0) << "the library's large icon";
        EXPECT_NE(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0), 0) << "the library's small icon";
        HWND ok = FindWindowExW(dialog, nullptr, L"Button", L"&OK");
        EXPECT_NE(ok, nullptr) << "the OK button, captioned from the string table";
        SendMessageW(ok, BM_CLICK, 0, 0);
    });
    const com::Variant accepted =
        Call(*format, L"ShowFormatChooser", DISPATCH_METHOD, {Long(-1), Long(32767)});
    EXPECT_TRUE(Acted()) << "the dialog showed";
    EXPECT_TRUE(accepted.get().vt == VT_BOOL && accepted.get().boolVal == VARIANT_TRUE)
        << "accepted (status " << (accepted.get().vt == VT_ERROR ? accepted.get().scode : 0) << ")";
    EXPECT_EQ(Serialisation(*format), before) << "the MP3 format shown and given back";
    EXPECT_TRUE(IsWindowEnabled(host.get())) << "the host takes input again";
}

} // namespace
} // namespace orv::testing
