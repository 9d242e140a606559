// ShowFormatChooser from a C++ host, late-bound through IDispatch, with the
// registered DLLs and a window of the host's own that is active: the
// chooser's dialog is owned by it, keeps it from input while shown, carries
// the library's icon and caption, and what the user takes is what the host
// gets. Run it under an X server once the DLLs are registered.
#include "window_checks.h"
#include "window_user.h"

#include <algorithm>
#include <ole2.h>
#include <oleauto.h>
#include <string>
#include <vector>
#include <windows.h>

namespace orv::testing {
namespace {

// Runs a member of the object by name; the result, or VT_ERROR with the
// failure's status in scode.
VARIANT Call(IDispatch& object, const wchar_t* name, WORD kind,
             std::initializer_list<VARIANT> arguments) {
    DISPID member = DISPID_UNKNOWN;
    auto* text = const_cast<LPOLESTR>(name);
    VARIANT result;
    VariantInit(&result);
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
        status =
            object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters,
                          kind == DISPATCH_PROPERTYPUT ? nullptr : &result, &exception, nullptr);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrHelpFile);
    }
    if (FAILED(status)) {
        result.vt = VT_ERROR;
        result.scode = status;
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
    VARIANT text = Call(format, L"Serialisation", DISPATCH_PROPERTYGET, {});
    std::string result;
    if (text.vt == VT_BSTR)
        for (const wchar_t* c = text.bstrVal; c && *c; ++c)
            result += static_cast<char>(*c);
    VariantClear(&text);
    return result;
}

void TheHostsWindowOwnsTheChooser() {
    IDispatch* format = nullptr;
    CLSID id{};
    Check().Expect(SUCCEEDED(CLSIDFromProgID(L"Orvane.CAudioFormat", &id)) &&
                       SUCCEEDED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                                  reinterpret_cast<void**>(&format))),
                   "CAudioFormat created by ProgID");
    if (!format)
        return;
    VARIANT mp3;
    VariantInit(&mp3);
    mp3.vt = VT_BSTR;
    mp3.bstrVal = SysAllocString(L"FormatType=MP3 SampleRate=22050 Channels=1 BitRate=64");
    Call(*format, L"Serialisation", DISPATCH_PROPERTYPUT, {mp3});
    VariantClear(&mp3);
    const std::string before = Serialisation(*format);

    HWND host = CreateWindowExW(0, L"STATIC", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                                700, 500, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(host);
    WhenShown([host](HWND dialog) {
        Check().ExpectEqual(TextOf(dialog), std::string("Choose Audio Format"), "caption");
        Check().Expect(GetWindow(dialog, GW_OWNER) == host, "owned by the host's active window");
        Check().Expect(!IsWindowEnabled(host), "the host takes no input while the dialog shows");
        Check().Expect(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0) != 0 &&
                           SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0) != 0,
                       "the library's icon, large and small");
        HWND ok = FindWindowExW(dialog, nullptr, L"Button", L"&OK");
        Check().Expect(ok != nullptr, "the OK button, captioned from the string table");
        SendMessageW(ok, BM_CLICK, 0, 0);
    });
    VARIANT accepted =
        Call(*format, L"ShowFormatChooser", DISPATCH_METHOD, {Long(-1), Long(32767)});
    Check().Expect(Acted(), "the dialog showed");
    Check().Expect(accepted.vt == VT_BOOL && accepted.boolVal == VARIANT_TRUE,
                   "accepted (status " +
                       std::to_string(accepted.vt == VT_ERROR ? accepted.scode : 0) + ")");
    Check().ExpectEqual(Serialisation(*format), before, "the MP3 format shown and given back");
    Check().Expect(IsWindowEnabled(host), "the host takes input again");
    DestroyWindow(host);
    format->Release();
}

} // namespace
} // namespace orv::testing

int main() {
    using namespace orv::testing;
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    Check().Case("the host's window owns the chooser", TheHostsWindowOwnsTheChooser);
    CoUninitialize();
    return Check().Summary();
}
