// IDispatch::Invoke of _CAudioFormat: every dispatch id is bound to the
// vtable member that implements it, so both paths share one implementation,
// and every argument and result travels as the VARIANT type the member lists
// declare for it.
// Argument coercion and the DISP_E_ statuses follow the OLE automation
// documentation of IDispatch::Invoke and DispInvoke.
#include "audio_format_object.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/variant_owner.h"
#include "type_library/orvane_type_info.h"

#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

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

// A conversion of the i-th argument that failed.
void Check(HRESULT hr, const Arguments& args, UINT i) {
    if (FAILED(hr))
        throw DispatchFailure{hr == DISP_E_OVERFLOW ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH,
                              args.position(i)};
}

// A failure of the member itself, whose error information it has published.
struct MemberFailure {
    HRESULT status;
};

void Member(HRESULT hr) {
    if (FAILED(hr))
        throw MemberFailure{hr};
}

// The parameters of a member as the member lists declare them: the VARIANT
// type each argument is converted to, and the default of an optional one.
template <VARTYPE vt> struct In {
    static constexpr VARTYPE type = vt;
    static constexpr bool optional = false;
    static constexpr std::int32_t fallback = 0;
};
template <VARTYPE vt, std::int32_t value> struct OptionalIn {
    static constexpr VARTYPE type = vt;
    static constexpr bool optional = true;
    static constexpr std::int32_t fallback = value;
};
template <class... Parameters> struct ParameterList {};

// The i-th argument converted to its declared type (an object to the
// interface the member takes), or the default when an optional one is left out.
template <class Parameter, class T>
void Convert(const Arguments& args, UINT i, com::Variant& converted) {
    const VARIANT* given = args.at(i);
    if (!given) {
        if constexpr (!Parameter::optional) {
            throw DispatchFailure{DISP_E_PARAMNOTOPTIONAL, args.position(i)};
        } else {
            VARIANT& fallback = *converted.put();
            fallback.vt = VT_I4;
            fallback.lVal = Parameter::fallback;
            Check(VariantChangeType(&fallback, &fallback, 0, Parameter::type), args, i);
            return;
        }
    }
    if constexpr (Parameter::type == VT_VARIANT) {
        Check(VariantCopyInd(converted.put(), given), args, i);
    } else if constexpr (Parameter::type == VT_DISPATCH) {
        using Interface = std::remove_pointer_t<T>;
        com::Variant object;
        Check(VariantChangeType(object.put(), given, 0, VT_UNKNOWN), args, i);
        com::ComPtr<Interface> typed;
        if (IUnknown* unknown = object.get().punkVal;
            unknown &&
            FAILED(unknown->QueryInterface(com::InterfaceId<Interface>(), typed.put_void())))
            throw DispatchFailure{DISP_E_TYPEMISMATCH, args.position(i)};
        VARIANT& out = *converted.put();
        out.vt = VT_DISPATCH;
        out.pdispVal = typed.detach();
    } else {
        Check(VariantChangeType(converted.put(), given, 0, Parameter::type), args, i);
    }
}

// The member's C++ argument held by a VARIANT of the declared type.
template <VARTYPE vt, class T> T ValueOf(const VARIANT& v) {
    if constexpr (vt == VT_VARIANT)
        return v;
    else if constexpr (vt == VT_DISPATCH)
        return static_cast<T>(v.pdispVal);
    else if constexpr (vt == VT_BOOL)
        return v.boolVal;
    else if constexpr (vt == VT_I2)
        return static_cast<T>(v.iVal);
    else if constexpr (vt == VT_I4)
        return static_cast<T>(v.lVal);
    else if constexpr (vt == VT_BSTR)
        return v.bstrVal;
    else
        static_assert(vt == VT_EMPTY, "a VARTYPE the bindings do not carry");
}

// Stores a member's result in the caller's VARIANT as the declared type,
// taking ownership of it.
template <VARTYPE vt, class T> void StoreResult(T value, VARIANT* out) {
    if (!out) {
        com::Variant discard;
        StoreResult<vt>(value, discard.put());
        return;
    }
    VariantInit(out);
    if constexpr (vt == VT_VARIANT) {
        *out = value;
        return;
    } else if constexpr (vt == VT_DISPATCH) {
        out->pdispVal = value;
    } else if constexpr (vt == VT_BOOL) {
        out->boolVal = value;
    } else if constexpr (vt == VT_I2) {
        out->iVal = value;
    } else if constexpr (vt == VT_I4) {
        out->lVal = static_cast<LONG>(value);
    } else if constexpr (vt == VT_BSTR) {
        out->bstrVal = value;
    } else {
        static_assert(vt == VT_EMPTY, "a VARTYPE the bindings do not carry");
    }
    out->vt = vt;
}

template <class T> using Getter = HRESULT (STDMETHODCALLTYPE _CAudioFormat::*)(T*);
template <class T> using Setter = HRESULT (STDMETHODCALLTYPE _CAudioFormat::*)(T);

template <VARTYPE vt, class T> void ReadProperty(Invocation& call, Getter<T> getter) {
    call.expectArguments(0, 0);
    T value{};
    Member((call.object.*getter)(&value));
    StoreResult<vt>(value, call.result);
}

template <VARTYPE vt, class T> void Property(Invocation& call, Getter<T> getter, Setter<T> setter) {
    if (!call.isPut()) {
        ReadProperty<vt>(call, getter);
        return;
    }
    call.expectArguments(1, 1);
    com::Variant value;
    Convert<In<vt>, T>(call.args, 0, value);
    Member((call.object.*setter)(ValueOf<vt, T>(value.get())));
}

// A method: its arguments converted in order, then the member called with
// them and, when it gives one, the place for its result (VT_EMPTY: none).
template <VARTYPE resultVt, class... Parameters, class... CppTypes, std::size_t... I>
void CallMethod(Invocation& call, HRESULT (STDMETHODCALLTYPE _CAudioFormat::*member)(CppTypes...),
                ParameterList<Parameters...>, std::index_sequence<I...>) {
    using Types = std::tuple<CppTypes...>;
    constexpr UINT required = (0 + ... + (Parameters::optional ? 0 : 1));
    call.expectArguments(required, sizeof...(Parameters));
    std::array<com::Variant, sizeof...(Parameters)> converted;
    (Convert<Parameters, std::tuple_element_t<I, Types>>(call.args, I, converted[I]), ...);
    if constexpr (resultVt == VT_EMPTY) {
        Member((call.object.*member)(
            ValueOf<Parameters::type, std::tuple_element_t<I, Types>>(converted[I].get())...));
    } else {
        std::remove_pointer_t<std::tuple_element_t<sizeof...(Parameters), Types>> result{};
        Member((call.object.*member)(
            ValueOf<Parameters::type, std::tuple_element_t<I, Types>>(converted[I].get())...,
            &result));
        StoreResult<resultVt>(result, call.result);
    }
}

template <VARTYPE resultVt, class... Parameters, class Slot>
void Method(Invocation& call, Slot member) {
    CallMethod<resultVt>(call, member, ParameterList<Parameters...>{},
                         std::index_sequence_for<Parameters...>{});
}

using Handler = void (*)(Invocation&);

struct Binding {
    DISPID id;
    bool writable;
    Handler handler;
};

#define ORV_DISPATCH_IN(name, type, vt) In<vt>
#define ORV_DISPATCH_OPTIONAL_IN(name, type, vt, fallback) OptionalIn<vt, fallback>
#define ORV_DISPATCH_PROPERTY(name, dispid, type, vt)                                              \
    Binding{dispid, true, [](Invocation& call) {                                                   \
                Property<vt>(call, &_CAudioFormat::get_##name, &_CAudioFormat::put_##name);        \
            }},
#define ORV_DISPATCH_READ_ONLY(name, dispid, type, vt)                                             \
    Binding{dispid, false, [](Invocation& call) {                                                  \
                ReadProperty<vt>(call, &_CAudioFormat::get_##name);                                \
            }},
#define ORV_DISPATCH_METHOD(name, dispid, type, vt, ...)                                           \
    Binding{dispid, false, [](Invocation& call) {                                                  \
                Method<vt __VA_OPT__(, ) __VA_ARGS__>(call, &_CAudioFormat::name);                 \
            }},
#define ORV_DISPATCH_PROCEDURE(name, dispid, ...)                                                  \
    Binding{dispid, false, [](Invocation& call) {                                                  \
                Method<VT_EMPTY __VA_OPT__(, ) __VA_ARGS__>(call, &_CAudioFormat::name);           \
            }},

const Binding Bindings[] = {
    ORVANE_CAUDIOFORMAT_MEMBERS(ORV_DISPATCH_PROPERTY, ORV_DISPATCH_READ_ONLY, ORV_DISPATCH_METHOD,
                                ORV_DISPATCH_PROCEDURE, ORV_DISPATCH_IN, ORV_DISPATCH_OPTIONAL_IN)};

#undef ORV_DISPATCH_PROCEDURE
#undef ORV_DISPATCH_METHOD
#undef ORV_DISPATCH_READ_ONLY
#undef ORV_DISPATCH_PROPERTY
#undef ORV_DISPATCH_OPTIONAL_IN
#undef ORV_DISPATCH_IN

const Binding* Find(DISPID id) {
    for (const Binding& binding : Bindings)
        if (binding.id == id)
            return &binding;
    return nullptr;
}

// Methods take no put; read-only properties take no put; a put names its
// value DISPID_PROPERTYPUT and nothing else is named.
[[nodiscard]] HRESULT CheckFlags(const Binding& binding, const Invocation& call) {
    if (call.isPut() && !binding.writable)
        return DISP_E_MEMBERNOTFOUND;
    if (!call.isPut() && !call.isGet())
        return DISP_E_MEMBERNOTFOUND;
    const DISPPARAMS& p = call.params;
    if (call.isPut()) {
        if (p.cNamedArgs > 1 || (p.cNamedArgs == 1 && p.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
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
    return Read(pctinfo, [] { return UINT{1}; });
}

HRESULT AudioFormatObject::GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo) {
    return Read(ppTInfo, [&] {
        if (iTInfo != 0)
            throw com::ComError(DISP_E_BADINDEX, u"The only type information is number 0");
        ITypeInfo* info = nullptr;
        AudioFormatInterfaceTypeInfo().copyTo(&info);
        return info;
    });
}

HRESULT AudioFormatObject::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID,
                                         DISPID* rgDispId) {
    if (const HRESULT wrongThread = thread_.status(); FAILED(wrongThread))
        return wrongThread;
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!rgszNames || !rgDispId)
        return E_POINTER;
    try {
        return AudioFormatInterfaceTypeInfo()->GetIDsOfNames(rgszNames, cNames, rgDispId);
    } catch (...) {
        return com::ReportCurrentException(Source);
    }
}

HRESULT AudioFormatObject::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags,
                                  DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                  EXCEPINFO* pExcepInfo, UINT* puArgErr) {
    if (const HRESULT wrongThread = thread_.status(); FAILED(wrongThread))
        return wrongThread;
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
        FillException(com::ReportCurrentException(Source), pExcepInfo);
        return DISP_E_EXCEPTION;
    }
}

} // namespace orv::component
