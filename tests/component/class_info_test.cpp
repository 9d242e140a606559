// What a host that holds only the object learns from IProvideClassInfo2, as
// hosts that connect to events late use it: the class's type information,
// whose default source is __CAudioFormat, and that interface's identifier.
#include "orvcom/type_library.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace orv;
using com::ComPtr;

GUID GuidOf(ITypeInfo& info) {
    TYPEATTR* attributes = nullptr;
    EXPECT_EQ(info.GetTypeAttr(&attributes), S_OK);
    // The TYPEATTR belongs to the type information until it is released, so the identifier is
    // copied out first.
    const GUID guid = attributes->guid;
    info.ReleaseTypeAttr(attributes);
    return guid;
}

class ClassInfo : public ::testing::Test {
protected:
    // GoogleTest runs this before it constructs the suite's first fixture, so the modules are
    // registered by the time the format_ initialiser creates an object. One registration serves
    // the whole suite.
    static void SetUpTestSuite() {
        modules_ = new orv::testing::RegisteredModules(
            orv::testing::RegisteredModules::LibraryAndProviders);
    }
    // Each test's format_ is destroyed with its fixture, before the registration is taken down
    // here.
    static void TearDownTestSuite() {
        delete modules_;
        modules_ = nullptr;
    }

    // A failed query is recorded without stopping the test, since a fatal assertion cannot be used
    // in a function that returns a value. Callers therefore assert the pointer before using it.
    ComPtr<IProvideClassInfo2> ClassInfoOf(_CAudioFormat& format) {
        ComPtr<IProvideClassInfo2> info;
        EXPECT_EQ(format.QueryInterface(IID_IProvideClassInfo2, info.put_void()), S_OK);
        return info;
    }

    ComPtr<_CAudioFormat> format_ = orv::testing::CreateAudioFormat();

private:
    static inline orv::testing::RegisteredModules* modules_ = nullptr;
};

TEST_F(ClassInfo, TheDefaultSourceIsTheEventInterface) {
    const auto info = ClassInfoOf(*format_);
    ASSERT_TRUE(info);
    GUID source{};
    ASSERT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_EQ(source, DIID___CAudioFormat);

    // QueryInterface goes by identifier and not by C++ inheritance, so the base interface needs an
    // answer of its own.
    ComPtr<IProvideClassInfo> older;
    EXPECT_EQ(format_->QueryInterface(IID_IProvideClassInfo, older.put_void()), S_OK);
}

TEST_F(ClassInfo, TheClassTypeInformationNamesBothInterfaces) {
    const auto info = ClassInfoOf(*format_);
    ASSERT_TRUE(info);
    ComPtr<ITypeInfo> coclass;
    ASSERT_EQ(info->GetClassInfo(coclass.put()), S_OK);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(coclass->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
    EXPECT_EQ(attributes->guid, CLSID_CAudioFormat);
    const UINT implemented = attributes->cImplTypes;
    coclass->ReleaseTypeAttr(attributes);

    GUID defaultInterface{}, defaultSource{};
    for (UINT i = 0; i < implemented; ++i) {
        INT flags = 0;
        HREFTYPE reference = 0;
        ComPtr<ITypeInfo> type;
        ASSERT_EQ(coclass->GetImplTypeFlags(i, &flags), S_OK);
        // The index yields only a reference handle, which GetRefTypeInfo then resolves to the
        // interface's own type information.
        ASSERT_EQ(coclass->GetRefTypeOfImplType(i, &reference), S_OK);
        ASSERT_EQ(coclass->GetRefTypeInfo(reference, type.put()), S_OK);
        // The flags are compared whole: the default source carries the default bit too (1 | 2 =
        // 3), so a mask test for 1 would match it as well and could overwrite defaultInterface.
        if (flags == IMPLTYPEFLAG_FDEFAULT)
            defaultInterface = GuidOf(*type);
        if (flags == (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE))
            defaultSource = GuidOf(*type);
    }
    EXPECT_EQ(defaultInterface, IID__CAudioFormat);
    EXPECT_EQ(defaultSource, DIID___CAudioFormat);
}

TEST_F(ClassInfo, BadArgumentsFailAndClearTheResult) {
    const auto info = ClassInfoOf(*format_);
    ASSERT_TRUE(info);
    // A non-zero start value makes the clearing visible.
    GUID guid = DIID___CAudioFormat;
    EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID + 1, &guid), E_INVALIDARG);
    EXPECT_EQ(guid, GUID{});
    EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, nullptr), E_POINTER);
    EXPECT_EQ(info->GetClassInfo(nullptr), E_POINTER);
}

TEST_F(ClassInfo, AnotherThreadIsRefused) {
    const auto info = ClassInfoOf(*format_);
    ASSERT_TRUE(info);
    HRESULT byGuid = S_OK, byClass = S_OK;
    GUID guid = DIID___CAudioFormat;
    // The address 1 is only a marker and is never dereferenced. A raw pointer is used because a
    // ComPtr would try to release it.
    ITypeInfo* type = reinterpret_cast<ITypeInfo*>(1);
    // The worker borrows info by reference and takes no count on it. Joining at once keeps the
    // captured locals alive and makes the results ready to read below.
    std::thread([&] {
        byGuid = info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &guid);
        byClass = info->GetClassInfo(&type);
    }).join();
    EXPECT_EQ(byGuid, RPC_E_WRONG_THREAD);
    EXPECT_EQ(byClass, RPC_E_WRONG_THREAD);
    EXPECT_EQ(guid, GUID{});
    EXPECT_EQ(type, nullptr);
}

} // namespace
