// Arbitrary IDispatch::Invoke calls on a CAudioFormat created by ProgID, a
// few per input: any dispatch id, flags, argument types and counts, named
// arguments and missing out pointers. Invoke must answer each with one of
// the documented statuses, leave the caller's arguments alone, fill no
// result on failure and EXCEPINFO on DISP_E_EXCEPTION, and leak nothing.
// The chooser is answered by a scripted user who presses Enter or Escape.
#include "call_reader.h"
#include "fuzz_sandbox.h"
#include "orvane/orvane.h"
#include "orvcom/com_object.h"
#include "orvcom/connection_points.h"
#include "orvcom/runtime.h"
#include "orvforms/scripted_presenter.h"

#include <cstdlib>
#include <memory>

namespace {

using orv::com::ComPtr;

using orv::fuzz::Require;

bool Documented(HRESULT status) {
    switch (status) {
    case S_OK:
    case E_INVALIDARG:
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_PARAMNOTFOUND:
    case DISP_E_TYPEMISMATCH:
    case DISP_E_NONAMEDARGS:
    case DISP_E_BADVARTYPE:
    case DISP_E_EXCEPTION:
    case DISP_E_OVERFLOW:
    case DISP_E_BADPARAMCOUNT:
    case DISP_E_PARAMNOTOPTIONAL:
        return true;
    default:
        return false;
    }
}

// Receives Edited and, re-entering the object as a host's handler may,
// reads its description. Also serves as an IDispatch that is no format.
class EditedSink final : public orv::com::ComObject<IDispatch> {
public:
    _CAudioFormat* source = nullptr;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params,
                                     VARIANT*, EXCEPINFO*, UINT*) override {
        if (member != DISPID___CAudioFormat_Edited || !params || params->cArgs != 1 ||
            params->rgvarg[0].vt != VT_BOOL || !source)
            return DISP_E_MEMBERNOTFOUND;
        BSTR description = nullptr;
        source->get_description(&description);
        SysFreeString(description);
        return S_OK;
    }
};

ComPtr<_CAudioFormat> NewFormat() {
    CLSID clsid{};
    Require(CLSIDFromProgID(ProgID_CAudioFormat, &clsid) == S_OK);
    ComPtr<_CAudioFormat> format;
    Require(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID__CAudioFormat,
                             format.put_void()) == S_OK);
    return format;
}

bool& UserCancels() {
    static bool cancels = true;
    return cancels;
}

// What the call may not change in its arguments.
struct ArgumentShape {
    VARTYPE vt;
    LONGLONG value;
};

void Invoke(_CAudioFormat& format, orv::fuzz::Call& call) {
    UserCancels() = call.cancelsChooser;
    std::vector<ArgumentShape> before;
    for (const VARIANT& v : call.args)
        before.push_back({v.vt, v.llVal});
    DISPPARAMS params = call.params();
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    constexpr UINT NoArgument = 0xFFFFFFFFu;
    UINT argError = NoArgument;

    const HRESULT status = format.Invoke(
        call.member, IID_NULL, 0, call.flags, &params, call.wantsResult ? &result : nullptr,
        call.wantsException ? &exception : nullptr, call.wantsArgError ? &argError : nullptr);

    Require(Documented(status));
    for (std::size_t i = 0; i < before.size(); ++i)
        Require(call.args[i].vt == before[i].vt && call.args[i].llVal == before[i].value);
    if (FAILED(status))
        Require(result.vt == VT_EMPTY);
    if (argError != NoArgument)
        Require((status == DISP_E_TYPEMISMATCH || status == DISP_E_PARAMNOTFOUND ||
                 status == DISP_E_OVERFLOW || status == DISP_E_PARAMNOTOPTIONAL) &&
                argError < call.args.size());
    if (status == DISP_E_EXCEPTION && call.wantsException)
        Require(FAILED(exception.scode) && exception.bstrSource);
    else
        Require(!exception.bstrSource && !exception.bstrDescription);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    VariantClear(&result);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::fuzz::RegisterInPrivateRegistry(orv::testing::RegisteredModules::LibraryAndProviders);
    Require(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    orv::forms::InstallPresenter(
        std::make_shared<orv::forms::ScriptedPresenter>([](orv::forms::ScriptedUser& user) {
            if (UserCancels())
                user.PressEscape();
            else
                user.PressEnter();
        }));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto format = NewFormat();
    const auto other = NewFormat();
    const auto sink = orv::com::MakeObject<EditedSink>();
    sink->source = format.get();

    ComPtr<IConnectionPointContainer> container;
    Require(format->QueryInterface(IID_IConnectionPointContainer, container.put_void()) == S_OK);
    ComPtr<IConnectionPoint> point;
    Require(container->FindConnectionPoint(DIID___CAudioFormat, point.put()) == S_OK);
    DWORD cookie = 0;
    Require(point->Advise(sink.get(), &cookie) == S_OK);

    const orv::fuzz::ArgumentObjects objects{format.get(), other.get(), sink.get()};
    orv::fuzz::ByteSource source(data, size);
    for (int i = 0; i < 16 && !source.empty(); ++i) {
        orv::fuzz::Call call;
        orv::fuzz::ReadCall(source, objects, call);
        Invoke(*format, call);
    }
    Require(point->Unadvise(cookie) == S_OK);
    return 0;
}
