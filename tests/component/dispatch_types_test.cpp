// Through IDispatch, every member of a CAudioFormat created by ProgID reads
// and writes with the VARIANT type its own type information declares: a
// 16-bit integer as VT_I2, a Boolean as VT_BOOL, an enumeration as VT_I4.
#include "orvane/interface_id.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "orvcom/type_library.h"
#include "orvcom/variant_owner.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using namespace orv;
using com::ComPtr;

// The VARIANT type a value of the declared type travels as: an enumeration
// as its 32-bit integer, a pointer to an interface as VT_DISPATCH.
VARTYPE TravelsAs(ITypeInfo& info, const TYPEDESC& type) {
    const bool interfacePointer = type.vt == VT_PTR && type.lptdesc->vt == VT_USERDEFINED;
    if (type.vt != VT_USERDEFINED && !interfacePointer)
        return type.vt;
    ComPtr<ITypeInfo> named;
    EXPECT_EQ(
        info.GetRefTypeInfo(interfacePointer ? type.lptdesc->hreftype : type.hreftype, named.put()),
        S_OK);
    TYPEATTR* attributes = nullptr;
    EXPECT_EQ(named->GetTypeAttr(&attributes), S_OK);
    const TYPEKIND kind = attributes->typekind;
    named->ReleaseTypeAttr(attributes);
    if (interfacePointer)
        return kind == TKIND_INTERFACE || kind == TKIND_DISPATCH ? VT_DISPATCH : VT_EMPTY;
    return kind == TKIND_ENUM ? VT_I4 : VT_EMPTY;
}

struct Declared {
    DISPID dispid;
    INVOKEKIND kind;
    VARTYPE vt;
};

// The result type of every read accessor and method with a result, by name,
// as the object's ITypeInfo declares it.
std::map<std::string, Declared> DeclaredResults(_CAudioFormat& format) {
    ComPtr<ITypeInfo> info;
    EXPECT_EQ(format.GetTypeInfo(0, 0, info.put()), S_OK);
    std::map<std::string, Declared> results;
    for (UINT i = 0;; ++i) {
        FUNCDESC* function = nullptr;
        if (info->GetFuncDesc(i, &function) != S_OK)
            break;
        // The vtable view gives a value through a last retval parameter; the
        // dispatch view of a dual interface, as the function's own result.
        const ELEMDESC* last =
            function->cParams > 0 ? &function->lprgelemdescParam[function->cParams - 1] : nullptr;
        const bool retval = last && (last->paramdesc.wParamFlags & PARAMFLAG_FRETVAL);
        const VARTYPE own = function->elemdescFunc.tdesc.vt;
        // That view lists IUnknown's and IDispatch's members too, as restricted.
        const bool result = function->funckind == FUNC_DISPATCH && own != VT_VOID &&
                            own != VT_HRESULT && own != VT_EMPTY &&
                            !(function->wFuncFlags & FUNCFLAG_FRESTRICTED);
        if (function->invkind != INVOKE_PROPERTYPUT && (retval || result)) {
            const TYPEDESC* type = &function->elemdescFunc.tdesc;
            if (retval) {
                EXPECT_EQ(last->tdesc.vt, VT_PTR);
                type = last->tdesc.lptdesc;
            }
            com::Bstr name;
            UINT count = 0;
            EXPECT_EQ(info->GetNames(function->memid, name.put(), 1, &count), S_OK);
            results[com::Utf16ToUtf8(name.view())] = {function->memid, function->invkind,
                                                      TravelsAs(*info, *type)};
        }
        info->ReleaseFuncDesc(function);
    }
    return results;
}

HRESULT Get(_CAudioFormat& format, DISPID dispid, com::Variant& result) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    return format.Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.put(), nullptr,
                         nullptr);
}

HRESULT Put(_CAudioFormat& format, DISPID dispid, VARIANT value) {
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    return format.Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                         nullptr);
}

VARIANT Integer(LONG value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

class DispatchTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        modules_ = new orv::testing::RegisteredModules(
            orv::testing::RegisteredModules::LibraryAndProviders);
    }
    static void TearDownTestSuite() {
        delete modules_;
        modules_ = nullptr;
    }

    ComPtr<_CAudioFormat> format_ = orv::testing::CreateAudioFormat();

private:
    static inline orv::testing::RegisteredModules* modules_ = nullptr;
};

// What each member gives; UserData is a Variant and gives the text it holds.
const std::map<std::string, VARTYPE> Expected = {
    {"Edited", VT_BOOL},      {"FormatType", VT_I4},          {"InhibitEvents", VT_BOOL},
    {"WMAProfile", VT_I4},    {"SampleRate", VT_I4},          {"Channels", VT_I4},
    {"BitRate", VT_I4},       {"BitsPerSample", VT_I2},       {"WAVFormatTag", VT_I4},
    {"UserData", VT_VARIANT}, {"description", VT_BSTR},       {"ShowFormatChooser", VT_BOOL},
    {"Copy", VT_DISPATCH},    {"Serialisation", VT_BSTR},     {"BytesPerSecond", VT_I4},
    {"WMAPrxFile", VT_BSTR},  {"ReadFromAudioFile", VT_BOOL},
};

TEST_F(DispatchTypes, TheTypeInformationDeclaresEveryResultType) {
    std::map<std::string, VARTYPE> declared;
    for (const auto& [name, result] : DeclaredResults(*format_))
        declared[name] = result.vt;
    EXPECT_EQ(declared, Expected);
}

TEST_F(DispatchTypes, EveryPropertyReadsAsItsDeclaredType) {
    int properties = 0;
    for (const auto& [name, declared] : DeclaredResults(*format_)) {
        if (declared.kind != INVOKE_PROPERTYGET)
            continue;
        ++properties;
        com::Variant value;
        ASSERT_EQ(Get(*format_, declared.dispid, value), S_OK) << name;
        if (declared.vt == VT_VARIANT)
            EXPECT_EQ(value.get().vt, VT_BSTR) << name;
        else
            EXPECT_EQ(value.get().vt, declared.vt) << name;
    }
    EXPECT_EQ(properties, 14);
}

TEST_F(DispatchTypes, MethodResultsComeAsTheirDeclaredType) {
    const auto declared = DeclaredResults(*format_);

    com::Variant copy;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ASSERT_EQ(format_->Invoke(declared.at("Copy").dispid, IID_NULL, 0, DISPATCH_METHOD, &none,
                              copy.put(), nullptr, nullptr),
              S_OK);
    EXPECT_EQ(copy.get().vt, VT_DISPATCH);
    ComPtr<_CAudioFormat> copied;
    EXPECT_EQ(copy.get().pdispVal->QueryInterface(IID__CAudioFormat, copied.put_void()), S_OK);

    VARIANT missing;
    VariantInit(&missing);
    missing.vt = VT_BSTR;
    com::Bstr path(u"/no/such/folder/sound.wav");
    missing.bstrVal = path.get();
    DISPPARAMS file{&missing, nullptr, 1, 0};
    com::Variant read;
    ASSERT_EQ(format_->Invoke(declared.at("ReadFromAudioFile").dispid, IID_NULL, 0, DISPATCH_METHOD,
                              &file, read.put(), nullptr, nullptr),
              S_OK);
    EXPECT_EQ(read.get().vt, VT_BOOL);
    EXPECT_EQ(read.get().boolVal, VARIANT_FALSE);
}

// A written value is converted to the declared type, not to another type of
// the same C++ width: 8 bits per sample stay 8, never True (-1).
TEST_F(DispatchTypes, WritesConvertToTheDeclaredType) {
    struct Case {
        DISPID dispid;
        LONG written;
        VARTYPE vt;
        LONG readBack;
    };
    const Case cases[] = {
        {DISPID_CAudioFormat_BitsPerSample, 8, VT_I2, 8},
        {DISPID_CAudioFormat_BitsPerSample, 24, VT_I2, 24},
        {DISPID_CAudioFormat_InhibitEvents, 5, VT_BOOL, VARIANT_TRUE},
        {DISPID_CAudioFormat_Edited, 0, VT_BOOL, VARIANT_FALSE},
        {DISPID_CAudioFormat_SampleRate, 33075, VT_I4, 33075},
        {DISPID_CAudioFormat_BitRate, 350, VT_I4, 350},
        {DISPID_CAudioFormat_FormatType, 0, VT_I4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << c.dispid << std::dec << " = " << c.written);
        ASSERT_EQ(Put(*format_, c.dispid, Integer(c.written)), S_OK);
        com::Variant value;
        ASSERT_EQ(Get(*format_, c.dispid, value), S_OK);
        EXPECT_EQ(value.get().vt, c.vt);
        const LONG stored = c.vt == VT_I4 ? value.get().lVal : value.get().iVal;
        EXPECT_EQ(stored, c.readBack);
    }
    SHORT bits = 0;
    ASSERT_EQ(format_->get_BitsPerSample(&bits), S_OK);
    EXPECT_EQ(bits, 24);
}

// A 16-bit property refuses what does not fit in 16 bits.
TEST_F(DispatchTypes, AShortPropertyRefusesAnOverflowingValue) {
    EXPECT_EQ(Put(*format_, DISPID_CAudioFormat_BitsPerSample, Integer(70000)), DISP_E_OVERFLOW);
    SHORT bits = 0;
    ASSERT_EQ(format_->get_BitsPerSample(&bits), S_OK);
    EXPECT_EQ(bits, 16);
}

} // namespace
