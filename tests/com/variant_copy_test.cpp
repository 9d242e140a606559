// VariantCopy and VariantClear own what they hold: a copied text is a new
// string, a copied object one more reference, a cleared one released.
#include "orvcom/bstr_owner.h"
#include "orvcom/variant_owner.h"
#include "ref_count.h"
#include "scripted_dispatch.h"

#include <gtest/gtest.h>

namespace {

using orv::com::ComPtr;
using orv::com::MakeObject;
using orv::com::Variant;

ComPtr<ScriptedDispatch> PlainObject() {
    return MakeObject<ScriptedDispatch>(
        [](DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*) { return DISP_E_MEMBERNOTFOUND; });
}

TEST(VariantCopyText, MakesAnIndependentString) {
    Variant source;
    source.get().vt = VT_BSTR;
    source.get().bstrVal = SysAllocString(u"user data");
    Variant copy;
    ASSERT_EQ(VariantCopy(&copy.get(), &source.get()), S_OK);
    ASSERT_EQ(copy.get().vt, VT_BSTR);
    EXPECT_NE(copy.get().bstrVal, source.get().bstrVal);
    VariantClear(&source.get());
    EXPECT_EQ(std::u16string_view(copy.get().bstrVal, SysStringLen(copy.get().bstrVal)),
              u"user data");
}

class VariantCopyObject : public ::testing::TestWithParam<VARTYPE> {};

TEST_P(VariantCopyObject, CountsReferences) {
    auto object = PlainObject();
    Variant source;
    source.get().vt = GetParam();
    source.get().pdispVal = object.get();
    object->AddRef();
    ASSERT_EQ(RefCount(object.get()), 2u);

    Variant copy;
    ASSERT_EQ(VariantCopy(&copy.get(), &source.get()), S_OK);
    EXPECT_EQ(copy.get().punkVal, source.get().punkVal);
    EXPECT_EQ(RefCount(object.get()), 3u);

    ASSERT_EQ(VariantCopy(&copy.get(), &copy.get()), S_OK);
    EXPECT_EQ(RefCount(object.get()), 3u) << "copying onto itself must not change the count";

    VariantClear(&copy.get());
    EXPECT_EQ(copy.get().vt, VT_EMPTY);
    EXPECT_EQ(RefCount(object.get()), 2u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VariantCopyObject, ::testing::Values(VT_DISPATCH, VT_UNKNOWN));

TEST(VariantCopyObject, ReleasesWhatTheDestinationHeld) {
    auto previous = PlainObject();
    Variant destination;
    destination.get().vt = VT_DISPATCH;
    destination.get().pdispVal = previous.get();
    previous->AddRef();
    ASSERT_EQ(RefCount(previous.get()), 2u);

    Variant source;
    source.get().vt = VT_I4;
    source.get().lVal = 5;
    ASSERT_EQ(VariantCopy(&destination.get(), &source.get()), S_OK);
    EXPECT_EQ(RefCount(previous.get()), 1u);
    EXPECT_EQ(destination.get().vt, VT_I4);
}

TEST(VariantOwner, CopyAndDestroyBalanceReferences) {
    auto object = PlainObject();
    {
        Variant held;
        held.get().vt = VT_DISPATCH;
        held.get().pdispVal = object.get();
        object->AddRef();
        Variant copied = held;
        Variant assigned;
        assigned = copied;
        EXPECT_EQ(RefCount(object.get()), 4u);
    }
    EXPECT_EQ(RefCount(object.get()), 1u);
}

TEST(VariantOwner, AMoveHandsTheReferenceOnAndLeavesTheSourceEmpty) {
    auto object = PlainObject();
    Variant held;
    held.get().vt = VT_DISPATCH;
    held.get().pdispVal = object.get();
    object->AddRef();
    Variant moved = std::move(held);
    EXPECT_EQ(held.get().vt, VT_EMPTY);
    EXPECT_EQ(moved.get().pdispVal, object.get());
    EXPECT_EQ(RefCount(object.get()), 2u);
    VARIANT handedOut = moved.detach();
    EXPECT_EQ(moved.get().vt, VT_EMPTY);
    EXPECT_EQ(RefCount(object.get()), 2u);
    VariantClear(&handedOut);
    EXPECT_EQ(RefCount(object.get()), 1u);
}

} // namespace
