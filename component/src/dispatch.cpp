// IDispatch::Invoke of _CAudioFormat: every dispatch id is bound to the
// vtable member that implements it, so both paths share one implementation.
// Argument coercion and the DISP_E_ statuses follow the OLE automation
// documentation of IDispatch::Invoke and DispInvoke.
#include <array>
#include <optional>
#include <type_traits>

#include "audio_format_object.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/variant_owner.h"
#include "type_library/orvane_type_library.h"

namespace orv::component {

namespace {

// A failure of Invoke itself (not of the member), with the argument it concerns.
struct DispatchFailure {
    HRESULT status;
    std::optional<UINT> argument;
};

class Arguments {
public:
    explicit Arguments(const DISPPARAMS& params) : params_(params) {}

    UINT count() const { return params_.cArgs; }

    // The i-th argument in call order; rgvarg holds them last first.
    const VARIANT* at(UINT i) const {
        if (i >= params_.cArgs)
            return nullptr;
        const VARIANT& v = params_.rgvarg[params_.cArgs - 1 - i];
        // An omitted optional argument arrives as VT_ERROR DISP_E_PARAMNOTFOUND.
        if (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND)
            return nullptr;
        return &v;
    }

    UINT position(UINT i) const { return params_.cArgs - 1 - i; }

private:
    const DISPPARAMS& params_;
};

template <class T> constexpr VARTYPE VarTypeOf() {
    if constexpr (std::is_same_v<T, VARIANT_BOOL>)
        return VT_BOOL;
    else if constexpr (std::is_same_v<T, SHORT>)
        return VT_I2;
    else if constexpr (std::is_same_v<T, BSTR>)
        return VT_BSTR;
    else if constexpr (std::is_same_v<T, _CAudioFormat*>)
        return VT_DISPATCH;
    else
        return VT_I4; // LONG and the 32-bit enumerations
}

// Holds one argument converted to the member's parameter type.
template <class T> class Argument {
public:
    Argument(const Arguments& args, UINT i) {
        const VARIANT* given = args.at(i);
        if (!given)
            throw DispatchFailure{DISP_E_PARAMNOTOPTIONAL, args.position(i)};
        if constexpr (std::is_same_v<T, VARIANT>) {
            Check(VariantCopyInd(value_.put(), given), args, i);
        } else if constexpr (std::is_same_v<T, _CAudioFormat*>) {
            Check(VariantChangeType(value_.put(), given, 0, VT_UNKNOWN), args, i);
            IUnknown* object = value_.get().punkVal;
            if (object && FAILED(object->QueryInterface(IID__CAudioFormat, format_.put_void())))
                throw DispatchFailure{DISP_E_TYPEMISMATCH, args.position(i)};
        } else {
            Check(VariantChangeType(value_.put(), given, 0, VarTypeOf<T>()), args, i);
        }
    }

    T get() {
        const VARIANT& v = value_.get();
        if constexpr (std::is_same_v<T, VARIANT>)
            return v;
        else if constexpr (std::is_same_v<T, _CAudioFormat*>)
            return format_.get();
        else if constexpr (std::is_same_v<T, VARIANT_BOOL>)
            return v.boolVal;
        else if constexpr (std::is_same_v<T, SHORT>)
            return v.iVal;
        else if constexpr (std::is_same_v<T, BSTR>)
            return v.bstrVal;
        else
            return static_cast<T>(v.lVal);
    }

private:
    static void Check(HRESULT hr, const Arguments& args, UINT i) {
        if (FAILED(hr))
            throw DispatchFailure{hr == DISP_E_OVERFLOW ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH,
                                  args.position(i)};
    }

    com::Variant value_;
    com::ComPtr<_CAudioFormat> format_;
};

// An optional argument: the default when the caller left it out.
template <class T> T OptionalArgument(const Arguments& args, UINT i, T fallback) {
    if (!args.at(i))
        return fallback;
    return Argument<T>(args, i).get();
}

// Stores a member's result in the caller's VARIANT, taking ownership of it.
template <class T> void StoreResult(T value, VARIANT* out) {
    if (!out) {
        com::Variant discard;
        StoreResult(value, discard.put());
        return;
    }
    VariantInit(out);
    if constexpr (std::is_same_v<T, VARIANT>) {
        *out = value;
    } else if constexpr (std::is_same_v<T, _CAudioFormat*>) {
        out->vt = VT_DISPATCH;
        out->pdispVal = value;
    } else if constexpr (std::is_same_v<T, VARIANT_BOOL>) {
        out->vt = VT_BOOL;
        out->boolVal = value;
    } else if constexpr (std::is_same_v<T, SHORT>) {
        out->vt = VT_I2;
        out->iVal = value;
    } else if constexpr (std::is_same_v<T, BSTR>) {
        out->vt = VT_BSTR;
        out->bstrVal = value;
    } else {
        out->vt = VT_I4;
        out->lVal = static_cast<LONG>(value);
    }
}

// The whole of one call: its flags, arguments and result slot.
struct Invocation {
    _CAudioFormat& object;
    WORD flags;
    const DISPPARAMS& params;
    Arguments args;
    VARIANT* result;

    bool isGet() const { return (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) != 0; }
    bool isPut() const { return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0; }

    void expectArguments(UINT minimum, UINT maximum) const {
        if (args.count() < minimum || args.count() > maximum)
            throw DispatchFailure{DISP_E_BADPARAMCOUNT, std::nullopt};
    }
};

// A failure of the member itself, whose error information it has published.
struct MemberFailure {
    HRESULT status;
};

void Member(HRESULT hr) {
    if (FAILED(hr))
        throw MemberFailure{hr};
}

template <class T> using Getter = HRESULT (STDMETHODCALLTYPE _CAudioFormat::*)(T*);
template <class T> using Setter = HRESULT (STDMETHODCALLTYPE _CAudioFormat::*)(T);

template <class T> void ReadProperty(Invocation& call, Getter<T> getter) {
    call.expectArguments(0, 0);
    T value{};
    Member((call.object.*getter)(&value));
    StoreResult(value, call.result);
}

template <class T> void Property(Invocation& call, Getter<T> getter, Setter<T> setter) {
    if (call.isPut()) {
        call.expectArguments(1, 1);
        Argument<T> value(call.args, 0);
        Member((call.object.*setter)(value.get()));
        return;
    }
    ReadProperty(call, getter);
}

using Handler = void (*)(Invocation&);

struct Binding {
    DISPID id;
    bool writable;
    Handler handler;
};

#define ORV_PROPERTY(name, type)                                                                   \
    Binding {                                                                                      \
        DISPID_CAudioFormat_##name, true, [](Invocation& call) {                                         \
            Property<type>(call, &_CAudioFormat::get_##name, &_CAudioFormat::put_##name);          \
        }                                                                                          \
    }
#define ORV_READ_ONLY(name, type)                                                                  \
    Binding {                                                                                      \
        DISPID_CAudioFormat_##name, false,                                                         \
            [](Invocation& call) { ReadProperty<type>(call, &_CAudioFormat::get_##name); }               \
    }

const std::array Bindings = {
    ORV_PROPERTY(Edited, VARIANT_BOOL),
    ORV_PROPERTY(FormatType, enFormatType),
    ORV_PROPERTY(InhibitEvents, VARIANT_BOOL),
    ORV_PROPERTY(WMAProfile, enWMAProfiles),
    ORV_PROPERTY(SampleRate, enFrequency),
    ORV_PROPERTY(Channels, enChannels),
    ORV_PROPERTY(BitRate, enBitRate),
    ORV_PROPERTY(BitsPerSample, SHORT),
    ORV_PROPERTY(WAVFormatTag, enWAVFormatTags),
    ORV_PROPERTY(UserData, VARIANT),
    ORV_READ_ONLY(description, BSTR),
    Binding{DISPID_CAudioFormat_ShowFormatChooser, false,
            [](Invocation& call) {
                call.expectArguments(0, 2);
                const auto allowed = OptionalArgument<enFormatType>(call.args, 0, enFormatType(-5));
                const auto flags = OptionalArgument<enFormatChooserFlags>(call.args, 1, FF_ALL);
                VARIANT_BOOL accepted = VARIANT_FALSE;
                Member(call.object.ShowFormatChooser(allowed, flags, &accepted));
                StoreResult(accepted, call.result);
            }},
    Binding{DISPID_CAudioFormat_Merge, false,
            [](Invocation& call) {
                call.expectArguments(1, 1);
                Argument<_CAudioFormat*> source(call.args, 0);
                Member(call.object.Merge(source.get()));
            }},
    Binding{DISPID_CAudioFormat_Copy, false,
            [](Invocation& call) {
                call.expectArguments(0, 0);
                _CAudioFormat* copy = nullptr;
                Member(call.object.Copy(&copy));
                StoreResult(copy, call.result);
            }},
    ORV_PROPERTY(Serialisation, BSTR),
    ORV_READ_ONLY(BytesPerSecond, LONG),
    ORV_PROPERTY(WMAPrxFile, BSTR),
    Binding{DISPID_CAudioFormat_ReadFromAudioFile, false,
            [](Invocation& call) {
                call.expectArguments(1, 1);
                Argument<BSTR> filename(call.args, 0);
                VARIANT_BOOL read = VARIANT_FALSE;
                Member(call.object.ReadFromAudioFile(filename.get(), &read));
                StoreResult(read, call.result);
            }},
};

#undef ORV_PROPERTY
#undef ORV_READ_ONLY

const Binding* Find(DISPID id) {
    for (const Binding& binding : Bindings)
        if (binding.id == id)
            return &binding;
    return nullptr;
}

// Methods take no put; read-only properties take no put; a put names its
// value DISPID_PROPERTYPUT and nothing else is named.
HRESULT CheckFlags(const Binding& binding, const Invocation& call) {
    if (call.isPut() && !binding.writable)
        return DISP_E_MEMBERNOTFOUND;
    if (!call.isPut() && !call.isGet())
        return DISP_E_MEMBERNOTFOUND;
    const DISPPARAMS& p = call.params;
    if (call.isPut()) {
        if (p.cNamedArgs > 1 ||
            (p.cNamedArgs == 1 && p.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
            return DISP_E_NONAMEDARGS;
    } else if (p.cNamedArgs != 0) {
        return DISP_E_NONAMEDARGS;
    }
    return S_OK;
}

// The member's error information, moved into EXCEPINFO and left in place
// for callers that read it through GetErrorInfo.
void FillException(HRESULT status, EXCEPINFO* info) {
    if (!info)
        return;
    *info = EXCEPINFO{};
    info->scode = status;
    com::ComPtr<IErrorInfo> error;
    if (GetErrorInfo(0, error.put()) == S_OK && error) {
        error->GetSource(&info->bstrSource);
        error->GetDescription(&info->bstrDescription);
        SetErrorInfo(0, error.get());
    }
}

} // namespace

HRESULT AudioFormatObject::GetTypeInfoCount(UINT* pctinfo) {
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 1;
    return S_OK;
}

HRESULT AudioFormatObject::GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo) {
    if (!ppTInfo)
        return E_POINTER;
    *ppTInfo = nullptr;
    if (iTInfo != 0)
        return DISP_E_BADINDEX;
    return com::Guarded(u"Orvane.CAudioFormat",
                        [&] { AudioFormatInterfaceTypeInfo().copyTo(ppTInfo); });
}

HRESULT AudioFormatObject::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID,
                                         DISPID* rgDispId) {
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!rgszNames || !rgDispId)
        return E_POINTER;
    try {
        return AudioFormatInterfaceTypeInfo()->GetIDsOfNames(rgszNames, cNames, rgDispId);
    } catch (...) {
        return com::ReportCurrentException(u"Orvane.CAudioFormat");
    }
}

HRESULT AudioFormatObject::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags,
                                  DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                  EXCEPINFO* pExcepInfo, UINT* puArgErr) {
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!pDispParams || (pDispParams->cArgs && !pDispParams->rgvarg) ||
        (pDispParams->cNamedArgs && !pDispParams->rgdispidNamedArgs) ||
        pDispParams->cNamedArgs > pDispParams->cArgs)
        return E_INVALIDARG;
    const Binding* binding = Find(dispIdMember);
    if (!binding)
        return DISP_E_MEMBERNOTFOUND;
    Invocation call{*this, wFlags, *pDispParams, Arguments(*pDispParams), pVarResult};
    if (const HRESULT hr = CheckFlags(*binding, call); FAILED(hr))
        return hr;
    if (pVarResult)
        VariantInit(pVarResult);
    const com::ComPtr<_CAudioFormat> keepAlive(this);
    try {
        binding->handler(call);
        return S_OK;
    } catch (const DispatchFailure& failure) {
        if (failure.argument && puArgErr)
            *puArgErr = *failure.argument;
        return failure.status;
    } catch (const MemberFailure& failure) {
        FillException(failure.status, pExcepInfo);
        return DISP_E_EXCEPTION;
    } catch (...) {
        FillException(com::ReportCurrentException(u"Orvane.CAudioFormat"), pExcepInfo);
        return DISP_E_EXCEPTION;
    }
}

} // namespace orv::component
