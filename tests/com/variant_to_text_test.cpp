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

const TextCase VariantToTextCases[] = {
    {.name = "Long",
     .fill = [](VARIANT& v) { v.vt = VT_I4, v.lVal = 42; },
     .flags = 0,
     .status = S_OK,
     .text = u"42"},
    {.name = "NegativeShort",
     .fill = [](VARIANT& v) { v.vt = VT_I2, v.iVal = -7; },
     .flags = 0,
     .status = S_OK,
     .text = u"-7"},
    {.name = "Double",
     .fill = [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 2.5; },
     .flags = 0,
     .status = S_OK,
     .text = u"2.5"},
    {.name = "WholeDouble",
     .fill = [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 44100; },
     .flags = 0,
     .status = S_OK,
     .text = u"44100"},
    {.name = "LargestWholeWithoutExponent",
     .fill = [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 123456789012345.0; },
     .flags = 0,
     .status = S_OK,
     .text = u"123456789012345"},
    {.name = "LargeWithExponent",
     .fill = [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 1e15; },
     .flags = 0,
     .status = S_OK,
     .text = u"1E+15"},
    {.name = "Tenth",
     .fill = [](VARIANT& v) { v.vt = VT_R8, v.dblVal = 0.1; },
     .flags = 0,
     .status = S_OK,
     .text = u"0.1"},
    {.name = "TinyWithExponent",
     .fill = [](VARIANT& v) { v.vt = VT_R8, v.dblVal = -2.5e-7; },
     .flags = 0,
     .status = S_OK,
     .text = u"-2.5E-07"},
    {.name = "WholeSingle",
     .fill = [](VARIANT& v) { v.vt = VT_R4, v.fltVal = 48000.0f; },
     .flags = 0,
     .status = S_OK,
     .text = u"48000"},
    {.name = "Single",
     .fill = [](VARIANT& v) { v.vt = VT_R4, v.fltVal = 0.5f; },
     .flags = 0,
     .status = S_OK,
     .text = u"0.5"},
    {.name = "TrueAlpha",
     .fill = [](VARIANT& v) { v.vt = VT_BOOL, v.boolVal = VARIANT_TRUE; },
     .flags = VARIANT_ALPHABOOL,
     .status = S_OK,
     .text = u"True"},
    {.name = "FalseAlpha",
     .fill = [](VARIANT& v) { v.vt = VT_BOOL, v.boolVal = VARIANT_FALSE; },
     .flags = VARIANT_ALPHABOOL,
     .status = S_OK,
     .text = u"False"},
    {.name = "TrueNumeric",
     .fill = [](VARIANT& v) { v.vt = VT_BOOL, v.boolVal = VARIANT_TRUE; },
     .flags = 0,
     .status = S_OK,
     .text = u"-1"},
    {.name = "Empty", .fill = [](VARIANT&) {}, .flags = 0, .status = S_OK, .text = u""},
    {.name = "Text",
     .fill = [](VARIANT& v) { v.vt = VT_BSTR, v.bstrVal = SysAllocString(u"as is"); },
     .flags = 0,
     .status = S_OK,
     .text = u"as is"},
    {.name = "NullText",
     .fill = [](VARIANT& v) { v.vt = VT_BSTR, v.bstrVal = nullptr; },
     .flags = 0,
     .status = S_OK,
     .text = u""},
    {.name = "ByReference",
     .fill = [](VARIANT& v) { v.vt = VT_I4 | VT_BYREF, v.plVal = &byRefValue; },
     .flags = 0,
     .status = S_OK,
     .text = u"1234"},
    {.name = "ObjectWithDefaultValue",
     .fill =
         [](VARIANT& v) { v.vt = VT_DISPATCH, v.pdispVal = ObjectWithDefaultValue(true).detach(); },
     .flags = 0,
     .status = S_OK,
     .text = u"7"},
    {.name = "Null",
     .fill = [](VARIANT& v) { v.vt = VT_NULL; },
     .flags = VARIANT_ALPHABOOL,
     .status = DISP_E_TYPEMISMATCH,
     .text = u""},
    {.name = "ObjectWithoutDefaultValue",
     .fill =
         [](VARIANT& v) {
             v.vt = VT_DISPATCH, v.pdispVal = ObjectWithDefaultValue(false).detach();
         },
     .flags = 0,
     .status = DISP_E_TYPEMISMATCH,
     .text = u""},
    {.name = "ObjectWithDefaultValueForbidden",
     .fill =
         [](VARIANT& v) { v.vt = VT_DISPATCH, v.pdispVal = ObjectWithDefaultValue(true).detach(); },
     .flags = VARIANT_NOVALUEPROP,
     .status = DISP_E_TYPEMISMATCH,
     .text = u""},
    {.name = "NullObject",
     .fill = [](VARIANT& v) { v.vt = VT_DISPATCH, v.pdispVal = nullptr; },
     .flags = 0,
     .status = DISP_E_TYPEMISMATCH,
     .text = u""},
};

INSTANTIATE_TEST_SUITE_P(Values, VariantToText, ::testing::ValuesIn(VariantToTextCases),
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
