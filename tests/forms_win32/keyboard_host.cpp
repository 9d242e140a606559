// A host for the keyboard tests: opens the chooser of the registered DLLs on
// the format its argument serialises, with every type offered, and reports
// on standard output each control that takes the focus, as the dialog's own
// windows say, while a person (xdotool) works it from the keyboard:
//
//     focus cboAudioFormat 84 32 233 21
//
// the control's name and its place in the dialog's window, in pixels. Ends
// with "accepted SERIALISATION" or "cancelled".
//     keyboard_host DESCRIPTION_FILE SERIALISATION
#include "control_ids.h"
#include "orvcom/text.h"
#include "orvforms/form.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ole2.h>
#include <oleauto.h>
#include <string>
#include <thread>
#include <windows.h>

namespace {

// The names of the dialog's controls by their ids, from the dialog's
// description: its windows take their ids from the form's order of controls.
class ControlNames {
public:
    explicit ControlNames(const char* descriptionFile) {
        std::ifstream stream(descriptionFile, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(stream), {}};
        const orv::forms::Form form(orv::forms::ParseDialogDescription(text));
        for (const auto& control : form.Controls())
            names_.push_back(orv::com::Utf16ToUtf8(control->DisplayName()));
    }
    std::string Of(HWND window) const {
        const int position = GetDlgCtrlID(window) - orv::forms::win32::FirstControlId;
        return position >= 0 && static_cast<std::size_t>(position) < names_.size()
                   ? names_[static_cast<std::size_t>(position)]
                   : "(window " + std::to_string(GetDlgCtrlID(window)) + ")";
    }

private:
    std::vector<std::string> names_;
};

// Watches the focus of the thread that shows the dialog, as the system keeps it.
void ReportFocus(DWORD thread, const ControlNames& names, const std::atomic<bool>& done) {
    HWND reported = nullptr;
    while (!done) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (GetGUIThreadInfo(thread, &info) && info.hwndFocus && info.hwndFocus != reported &&
            GetParent(info.hwndFocus)) {
            reported = info.hwndFocus;
            RECT place{}, dialog{};
            GetWindowRect(reported, &place);
            GetWindowRect(GetAncestor(reported, GA_ROOT), &dialog);
            std::printf("focus %s %ld %ld %ld %ld\n", names.Of(reported).c_str(),
                        place.left - dialog.left, place.top - dialog.top, place.right - place.left,
                        place.bottom - place.top);
            std::fflush(stdout);
        }
        Sleep(10);
    }
}

DISPID Member(IDispatch& object, const wchar_t* name) {
    DISPID member = DISPID_UNKNOWN;
    auto* text = const_cast<LPOLESTR>(name);
    object.GetIDsOfNames(IID_NULL, &text, 1, LOCALE_USER_DEFAULT, &member);
    return member;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: keyboard_host DESCRIPTION_FILE SERIALISATION\n");
        return 2;
    }
    const ControlNames names(argv[1]);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    IDispatch* format = nullptr;
    CLSID id{};
    if (FAILED(CLSIDFromProgID(L"Orvane.CAudioFormat", &id)) ||
        FAILED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&format)))) {
        std::printf("CAudioFormat cannot be created\n");
        return 1;
    }
    const std::string serialisation = argv[2];
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(std::wstring(serialisation.begin(), serialisation.end()).c_str());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS write{&text, &put, 1, 1};
    format->Invoke(Member(*format, L"Serialisation"), IID_NULL, LOCALE_USER_DEFAULT,
                   DISPATCH_PROPERTYPUT, &write, nullptr, nullptr, nullptr);
    VariantClear(&text);

    std::atomic<bool> done = false;
    std::thread watcher(ReportFocus, GetCurrentThreadId(), std::cref(names), std::cref(done));
    // Every type, every option group open; arguments travel last first.
    VARIANT arguments[2];
    for (VARIANT& argument : arguments) {
        VariantInit(&argument);
        argument.vt = VT_I4;
    }
    arguments[1].lVal = -1;
    arguments[0].lVal = 32767;
    DISPPARAMS call{arguments, nullptr, 2, 0};
    VARIANT accepted;
    VariantInit(&accepted);
    const HRESULT status =
        format->Invoke(Member(*format, L"ShowFormatChooser"), IID_NULL, LOCALE_USER_DEFAULT,
                       DISPATCH_METHOD, &call, &accepted, nullptr, nullptr);
    done = true;
    watcher.join();
    if (FAILED(status)) {
        std::printf("failed 0x%08lx\n", static_cast<unsigned long>(status));
        return 1;
    }
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    format->Invoke(Member(*format, L"Serialisation"), IID_NULL, LOCALE_USER_DEFAULT,
                   DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
    if (accepted.boolVal == VARIANT_TRUE && result.vt == VT_BSTR)
        std::printf("accepted %ls\n", result.bstrVal);
    else
        std::printf("cancelled\n");
    VariantClear(&result);
    format->Release();
    CoUninitialize();
    return 0;
}
