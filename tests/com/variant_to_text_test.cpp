// VariantChangeType to VT_BSTR, as automation converts values to text:
// numbers as plain digits, Booleans as True/False with VARIANT_ALPHABOOL,
// Empty as "", an object through its default value; Null and objects without
// a default value do not convert.
#include "orvcom/variant_owner.h"
#include "ref_count.h"
#include "scripted_dispatch.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using orv::com::ComPtr;
using orv::com::MakeObject;
using orv::com::Variant;

// An object whose default value (DISPID_VALUE, property get) is 7, or one
// that has none.
ComPtr<ScriptedDispatch> ObjectWithDefaultValue(bool hasValue) {
    return MakeObject<ScriptedDispatch>(
        [hasValue](DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result) {
            if (!hasValue || dispid != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET))
                return DISP_E_MEMBERNOTFOUND;
            result->vt = VT_I4;
            result->lVal = 7;
            return S_OK;
        });
}

std::u16string_view TextOf(const VARIANT& v) {
    return std::u16string_view(v.bstrVal, SysStringLen(v.bstrVal));
}

struct TextCase {
    const char* name;
    std::function<void(VARIANT&)> fill;
    USHORT flags;
    HRESULT status;
    std::u16string text; // when status is S_OK
};
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class VariantToText : public ::testing::TestWithParam<TextCase> {};

TEST_P(VariantToText, ConvertsOrRefuses) {
    const TextCase& c = GetParam();
    Variant source;
    c.fill(source.get());
    Variant target;
    target.get().vt = VT_I4;
    target.get().lVal = 99;
    ASSERT_EQ(VariantChangeType(&target.get(), &source.get(), c.flags, VT_BSTR), c.status);
    if (c.status == S_OK) {
        ASSERT_EQ(target.get().vt, VT_BSTR);
        EXPECT_EQ(TextOf(target.get()), c.text);
    } else {
        // A refused conversion leaves the destination as it was.
        EXPECT_EQ(target.get().vt, VT_I4);
        EXPECT_EQ(target.get().lVal, 99);
    }
}

LONG byRefValue = 1234;

INSTANTIATE_TEST_SUITE_P(
    Values, VariantToText,
    ::testing::Values(
        TextCase{"Long", [](VARIANT& v) { v.vt = VT_I4, v.lVal = 42; }, 0, S_OK, u"42"},
        TextCase{"NegativeShort", [](VARIANT& v) { v.vt = VT_I2, v.iVal = -7; }, 0, S_OK, u"-7"},
        TextCase{"Double", [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 2.5; }, 0, S_OK, u"2.5"},
        TextCase{"WholeDouble", [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 44100; }, 0, S_OK,
                 u"44100"},
        TextCase{"LargestWholeWithoutExponent",
                 [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 123456789012345.0; }, 0, S_OK,
                 u"123456789012345"},
        TextCase{"LargeWithExponent", [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 1e15; }, 0, S_OK,
                 u"1E+15"},
        TextCase{"Tenth", [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 0.1; }, 0, S_OK, u"0.1"},
        TextCase{"TinyWithExponent", [](VARIANT& v) { v.vt = VT_R8, v.dblVal = -2.5e-7; }, 0, S_OK,
                 u"-2.5E-07"},
        TextCase{"WholeSingle", [](VARIANT& v) { v.vt = VT_R4, v.fltVal = 48000.0f; }, 0, S_OK,
                 u"48000"},
        TextCase{"Single", [](VARIANT& v) { v.vt = VT_R4, v.fltVal = 0.5f; }, 0, S_OK, u"0.5"},
        TextCase{"TrueAlpha", [](VARIANT& v) { v.vt = VT_BOOL, v.boolVal = VARIANT_TRUE; },
                 VARIANT_ALPHABOOL, S_OK, u"True"},
        TextCase{"FalseAlpha", [](VARIANT& v) { v.vt = VT_BOOL, v.boolVal = VARIANT_FALSE; },
                 VARIANT_ALPHABOOL, S_OK, u"False"},
        TextCase{"TrueNumeric", [](VARIANT& v) { v.vt = VT_BOOL, v.boolVal = VARIANT_TRUE; }, 0,
                 S_OK, u"-1"},
        TextCase{"Empty", [](VARIANT&) {}, 0, S_OK, u""},
        TextCase{"Text", [](VARIANT& v) { v.vt = VT_BSTR, v.bstrVal = SysAllocString(u"as is"); },
                 0, S_OK, u"as is"},
        TextCase{"NullText", [](VARIANT& v) { v.vt = VT_BSTR, v.bstrVal = nullptr; }, 0, S_OK, u""},
        TextCase{"ByReference", [](VARIANT& v) { v.vt = VT_I4 | VT_BYREF, v.plVal = &byRefValue; },
                 0, S_OK, u"1234"},
        TextCase{"ObjectWithDefaultValue",
                 [](VARIANT& v) {
                     v.vt = VT_DISPATCH, v.pdispVal = ObjectWithDefaultValue(true).detach();
                 },
                 0, S_OK, u"7"},
        TextCase{"Null", [](VARIANT& v) { v.vt = VT_NULL; }, VARIANT_ALPHABOOL, DISP_E_TYPEMISMATCH,
                 u""},
        TextCase{"ObjectWithoutDefaultValue",
                 [](VARIANT& v) {
                     v.vt = VT_DISPATCH, v.pdispVal = ObjectWithDefaultValue(false).detach();
                 },
                 0, DISP_E_TYPEMISMATCH, u""},
        TextCase{"ObjectWithDefaultValueForbidden",
                 [](VARIANT& v) {
                     v.vt = VT_DISPATCH, v.pdispVal = ObjectWithDefaultValue(true).detach();
                 },
                 VARIANT_NOVALUEPROP, DISP_E_TYPEMISMATCH, u""},
        TextCase{"NullObject", [](VARIANT& v) { v.vt = VT_DISPATCH, v.pdispVal = nullptr; }, 0,
                 DISP_E_TYPEMISMATCH, u""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(VariantToTextInPlace, ReplacesTheValueWithItsText) {
    Variant v;
    v.get().vt = VT_I4;
    v.get().lVal = 33075;
    ASSERT_EQ(VariantChangeType(&v.get(), &v.get(), 0, VT_BSTR), S_OK);
    ASSERT_EQ(v.get().vt, VT_BSTR);
    EXPECT_EQ(TextOf(v.get()), u"33075");
}

TEST(VariantToTextObject, KeepsTheObjectAliveAndBalanced) {
    auto object = ObjectWithDefaultValue(true);
    Variant v;
    v.get().vt = VT_DISPATCH;
    v.get().pdispVal = object.get();
    object->AddRef();
    Variant text;
    ASSERT_EQ(VariantChangeType(&text.get(), &v.get(), 0, VT_BSTR), S_OK);
    EXPECT_EQ(RefCount(object.get()), 2u) << "the conversion leaked or dropped a reference";
}

} // namespace
