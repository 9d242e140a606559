// VARIANT lifetime and the automation coercions, following the OLE automation
// documentation of VariantClear, VariantCopy and VariantChangeType.
#include "orvcom/variant.h"

#include "orvcom/automation_arithmetic.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_ptr.h"
#include "orvcom/dispatch.h"
#include "orvcom/text.h"
#include "orvcom/variant_owner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace {

using orv::com::Bstr;
using orv::com::ComPtr;
using orv::com::Variant;

bool IsByRef(const VARIANT& v) {
    return (v.vt & VT_BYREF) != 0;
}

// The number a numeric or Boolean variant holds, as a double.
bool NumericValue(const VARIANT& v, double& out) {
    switch (v.vt) {
    case VT_I1:
        out = v.cVal;
        return true;
    case VT_UI1:
        out = v.bVal;
        return true;
    case VT_I2:
        out = v.iVal;
        return true;
    case VT_UI2:
        out = v.uiVal;
        return true;
    case VT_I4:
    case VT_INT:
        out = v.lVal;
        return true;
    case VT_UI4:
    case VT_UINT:
        out = v.ulVal;
        return true;
    case VT_I8:
        out = static_cast<double>(v.llVal);
        return true;
    case VT_UI8:
        out = static_cast<double>(v.ullVal);
        return true;
    case VT_R4:
        out = v.fltVal;
        return true;
    case VT_R8:
    case VT_DATE:
        out = v.dblVal;
        return true;
    case VT_CY:
        out = static_cast<double>(v.cyVal.int64) / 10000.0;
        return true;
    case VT_BOOL:
        out = v.boolVal ? -1.0 : 0.0;
        return true;
    case VT_ERROR:
        out = v.scode;
        return true;
    default:
        return false;
    }
}

bool IsIntegral(VARTYPE vt) {
    switch (vt) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
        return true;
    default:
        return false;
    }
}

// Shortest text that reads back as the same value, with at most 15
// significant digits, as automation writes a double: whole numbers below
// 1E+15 keep every digit (44100, not 4.41E+04); larger and tiny magnitudes
// take an exponent written as E+NN.
std::u16string DoubleText(double value) {
    char buffer[64];
    int precision = 15;
    for (int p = 1; p <= 15; ++p) {
        std::snprintf(buffer, sizeof buffer, "%.*G", p, value);
        if (std::strtod(buffer, nullptr) == value) {
            precision = p;
            break;
        }
    }
    if (std::isfinite(value)) {
        // %G turns to an exponent once the exponent reaches the precision.
        std::snprintf(buffer, sizeof buffer, "%.*E", precision - 1, value);
        const int exponent = std::atoi(std::strchr(buffer, 'E') + 1);
        if (exponent >= precision && exponent < 15)
            precision = exponent + 1;
    }
    std::snprintf(buffer, sizeof buffer, "%.*G", precision, value);
    return orv::com::Utf8ToUtf16(buffer);
}

// Number in a string: blanks around it, optional sign, digits with one point,
// optional exponent. Anything else is a type mismatch.
bool ParseNumber(std::u16string_view text, double& out) {
    std::string ascii;
    for (char16_t c : text) {
        if (c > 0x7F)
            return false;
        ascii.push_back(static_cast<char>(c));
    }
    const auto first = ascii.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const auto last = ascii.find_last_not_of(" \t");
    ascii = ascii.substr(first, last - first + 1);
    if (ascii.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    const char* begin = ascii.c_str();
    if (*begin == '+')
        ++begin;
    auto [end, error] = std::from_chars(begin, ascii.c_str() + ascii.size(), out);
    return error == std::errc() && end == ascii.c_str() + ascii.size();
}

template <class T> bool FitsRounded(double value, T& out) {
    const double rounded = orv::com::RoundHalfEven(value);
    if (!(rounded >= static_cast<double>(std::numeric_limits<T>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<T>::max())))
        return false;
    out = static_cast<T>(rounded);
    return true;
}

[[nodiscard]] HRESULT DefaultValue(IDispatch* object, Variant& out) {
    if (!object)
        return DISP_E_TYPEMISMATCH;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    const HRESULT hr = object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT,
                                      DISPATCH_PROPERTYGET, &none, out.put(), nullptr, nullptr);
    return FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
}

[[nodiscard]] HRESULT ToNumber(const VARIANT& src, double& number) {
    if (NumericValue(src, number))
        return S_OK;
    if (src.vt == VT_BSTR) {
        const std::u16string_view text =
            src.bstrVal ? std::u16string_view(src.bstrVal, SysStringLen(src.bstrVal)) : u"";
        if (orv::com::EqualsIgnoringAsciiCase(text, u"True")) {
            number = -1;
            return S_OK;
        }
        if (orv::com::EqualsIgnoringAsciiCase(text, u"False")) {
            number = 0;
            return S_OK;
        }
        return ParseNumber(text, number) ? S_OK : DISP_E_TYPEMISMATCH;
    }
    return DISP_E_TYPEMISMATCH;
}

[[nodiscard]] HRESULT ToText(const VARIANT& src, USHORT flags, std::u16string& text) {
    double number = 0;
    switch (src.vt) {
    case VT_EMPTY:
        text.clear();
        return S_OK;
    case VT_BSTR:
        text = src.bstrVal ? std::u16string(src.bstrVal, SysStringLen(src.bstrVal)) : u"";
        return S_OK;
    case VT_BOOL:
        if (flags & VARIANT_ALPHABOOL)
            text = src.boolVal ? u"True" : u"False";
        else
            text = src.boolVal ? u"-1" : u"0";
        return S_OK;
    case VT_I8:
        text = orv::com::DecimalText(src.llVal);
        return S_OK;
    case VT_UI8:
        text = orv::com::DecimalText(src.ullVal);
        return S_OK;
    default:
        break;
    }
    if (IsIntegral(src.vt) && NumericValue(src, number)) {
        text = orv::com::DecimalText(static_cast<long long>(number));
        return S_OK;
    }
    if (NumericValue(src, number)) {
        text = DoubleText(number);
        return S_OK;
    }
    return DISP_E_TYPEMISMATCH;
}

[[nodiscard]] HRESULT Convert(const VARIANT& src, USHORT flags, VARTYPE vt, VARIANT& out) {
    if (src.vt == VT_NULL)
        return vt == VT_NULL ? (out.vt = VT_NULL, S_OK) : DISP_E_TYPEMISMATCH;
    if (vt == VT_EMPTY) {
        out.vt = VT_EMPTY;
        return S_OK;
    }
    if (vt == VT_BSTR) {
        std::u16string text;
        const HRESULT hr = ToText(src, flags, text);
        if (FAILED(hr))
            return hr;
        out.bstrVal = Bstr(text).detach();
        out.vt = VT_BSTR;
        return S_OK;
    }
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
        if (src.vt == VT_EMPTY) {
            out.vt = vt;
            out.punkVal = nullptr;
            return S_OK;
        }
        if (src.vt != VT_DISPATCH && src.vt != VT_UNKNOWN)
            return DISP_E_TYPEMISMATCH;
        if (!src.punkVal) {
            out.vt = vt;
            out.punkVal = nullptr;
            return S_OK;
        }
        void* result = nullptr;
        const HRESULT hr =
            src.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &result);
        if (FAILED(hr))
            return DISP_E_TYPEMISMATCH;
        out.vt = vt;
        out.punkVal = static_cast<IUnknown*>(result);
        return S_OK;
    }
    double number = 0;
    if (src.vt == VT_EMPTY) {
        number = 0;
    } else {
        const HRESULT hr = ToNumber(src, number);
        if (FAILED(hr))
            return hr;
    }
    switch (vt) {
    case VT_BOOL:
        out.boolVal = number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_UI1:
        if (!FitsRounded(number, out.bVal))
            return DISP_E_OVERFLOW;
        break;
    case VT_I1:
        if (!FitsRounded(number, out.cVal))
            return DISP_E_OVERFLOW;
        break;
    case VT_I2:
        if (!FitsRounded(number, out.iVal))
            return DISP_E_OVERFLOW;
        break;
    case VT_UI2:
        if (!FitsRounded(number, out.uiVal))
            return DISP_E_OVERFLOW;
        break;
    case VT_I4:
    case VT_INT:
        if (!FitsRounded(number, out.lVal))
            return DISP_E_OVERFLOW;
        break;
    case VT_UI4:
    case VT_UINT:
        if (!FitsRounded(number, out.ulVal))
            return DISP_E_OVERFLOW;
        break;
    case VT_I8:
        if (!FitsRounded(number, out.llVal))
            return DISP_E_OVERFLOW;
        break;
    case VT_R4:
        out.fltVal = static_cast<float>(number);
        break;
    case VT_R8:
    case VT_DATE:
        out.dblVal = number;
        break;
    default:
        return DISP_E_BADVARTYPE;
    }
    out.vt = vt;
    return S_OK;
}

} // namespace

void VariantInit(VARIANTARG* pvarg) {
    if (!pvarg)
        return;
    pvarg->vt = VT_EMPTY;
    pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
    pvarg->llVal = 0;
    pvarg->record.pRecInfo = nullptr;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
    if (!pvarg)
        return E_INVALIDARG;
    if (!IsByRef(*pvarg)) {
        switch (pvarg->vt) {
        case VT_BSTR:
            SysFreeString(pvarg->bstrVal);
            break;
        case VT_DISPATCH:
        case VT_UNKNOWN:
            if (pvarg->punkVal)
                pvarg->punkVal->Release();
            break;
        default:
            break;
        }
    }
    VariantInit(pvarg);
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
    if (!pvargDest || !pvargSrc)
        return E_INVALIDARG;
    if (pvargDest == pvargSrc)
        return S_OK;
    VARIANT copy = *pvargSrc;
    if (!IsByRef(copy)) {
        if (copy.vt == VT_BSTR && copy.bstrVal) {
            copy.bstrVal = SysAllocStringLen(copy.bstrVal, SysStringLen(copy.bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        } else if ((copy.vt == VT_DISPATCH || copy.vt == VT_UNKNOWN) && copy.punkVal) {
            copy.punkVal->AddRef();
        }
    }
    VariantClear(pvargDest);
    *pvargDest = copy;
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
    if (!pvarDest || !pvargSrc)
        return E_INVALIDARG;
    if (!IsByRef(*pvargSrc))
        return VariantCopy(pvarDest, pvargSrc);
    VARIANT value;
    VariantInit(&value);
    const VARTYPE base = pvargSrc->vt & ~VT_BYREF;
    if (!pvargSrc->byref)
        return E_INVALIDARG;
    switch (base) {
    case VT_VARIANT:
        return VariantCopyInd(pvarDest, pvargSrc->pvarVal);
    case VT_UI1:
    case VT_I1:
        value.bVal = *pvargSrc->pbVal;
        break;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        value.iVal = *pvargSrc->piVal;
        break;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        value.lVal = *pvargSrc->plVal;
        break;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_DATE:
    case VT_CY:
        value.llVal = *pvargSrc->pllVal;
        break;
    case VT_BSTR:
        value.bstrVal = *pvargSrc->pbstrVal;
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        value.punkVal = *pvargSrc->ppunkVal;
        break;
    default:
        return DISP_E_BADVARTYPE;
    }
    value.vt = base;
    return VariantCopy(pvarDest, &value);
}

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags,
                          VARTYPE vt) {
    if (!pvargDest || !pvarSrc)
        return E_INVALIDARG;
    Variant source;
    HRESULT hr = VariantCopyInd(source.put(), pvarSrc);
    if (FAILED(hr))
        return hr;
    // An object converts through its default value unless the caller forbids it.
    const VARTYPE held = source.get().vt;
    if ((held == VT_DISPATCH || held == VT_UNKNOWN) && vt != VT_DISPATCH && vt != VT_UNKNOWN) {
        ComPtr<IDispatch> object;
        if (!(wFlags & VARIANT_NOVALUEPROP) && source.get().punkVal)
            source.get().punkVal->QueryInterface(IID_IDispatch, object.put_void());
        Variant value;
        hr = DefaultValue(object.get(), value);
        if (FAILED(hr))
            return hr;
        source = std::move(value);
    }
    Variant result;
    hr = Convert(source.get(), wFlags, vt, result.get());
    if (FAILED(hr))
        return hr;
    VariantClear(pvargDest);
    *pvargDest = result.detach();
    return S_OK;
}
