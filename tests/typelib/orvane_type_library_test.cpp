// The Orvane type library as hosts and tools see it: loaded with LoadTypeLib
// from a module that carries it, read through ITypeLib and ITypeInfo.
#include "orvane/orvane.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "support/error_description.h"
#include "support/registry_sandbox.h"
#include "type_library/orvane_type_library.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orv::testing {
namespace {

using com::Bstr;
using com::ComPtr;

ComPtr<ITypeLib> LoadFrom(const std::filesystem::path& path) {
    ComPtr<ITypeLib> library;
    const std::u16string name = com::Utf8ToUtf16(path.string());
    EXPECT_EQ(LoadTypeLib(name.c_str(), library.put()), S_OK);
    return library;
}

ComPtr<ITypeInfo> TypeNamed(ITypeLib& library, std::u16string_view name) {
    for (UINT i = 0; i < library.GetTypeInfoCount(); ++i) {
        Bstr found;
        if (library.GetDocumentation(static_cast<INT>(i), found.put(), nullptr, nullptr, nullptr) ==
                S_OK &&
            found.view() == name) {
            ComPtr<ITypeInfo> info;
            EXPECT_EQ(library.GetTypeInfo(i, info.put()), S_OK);
            return info;
        }
    }
    ADD_FAILURE() << "no type " << com::Utf16ToUtf8(name);
    return {};
}

std::u16string NameOf(ITypeInfo& info, MEMBERID memid = MEMBERID_NIL) {
    Bstr name;
    EXPECT_EQ(info.GetDocumentation(memid, name.put(), nullptr, nullptr, nullptr), S_OK);
    return name.str();
}

class OrvaneTypeLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        library_ = LoadFrom(TYPELIB_TEST_MODULE);
        ASSERT_TRUE(library_);
        audioFormat_ = TypeNamed(*library_, u"_CAudioFormat");
        ASSERT_TRUE(audioFormat_);
    }
    ComPtr<ITypeLib> library_;
    ComPtr<ITypeInfo> audioFormat_;
};

TEST_F(OrvaneTypeLibrary, LibraryAttributesAndDocumentation) {
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library_->GetLibAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, LIBID_Orvane);
    EXPECT_EQ(attributes->wMajorVerNum, 1);
    EXPECT_EQ(attributes->wMinorVerNum, 2);
    EXPECT_EQ(attributes->lcid, 0u);
    EXPECT_EQ(attributes->syskind, SYS_WIN64);
    library_->ReleaseTLibAttr(attributes);

    Bstr name, doc;
    DWORD context = 99;
    Bstr helpFile;
    ASSERT_EQ(library_->GetDocumentation(-1, name.put(), doc.put(), &context, helpFile.put()),
              S_OK);
    EXPECT_EQ(name.view(), u"Orvane");
    EXPECT_EQ(doc.view(), u"Orvane v1");
    EXPECT_EQ(context, 0u);
    EXPECT_EQ(helpFile.get(), nullptr);
}

TEST_F(OrvaneTypeLibrary, TypesInOrderWithKindsAndIdentifiers) {
    struct Expected {
        std::u16string_view name;
        TYPEKIND kind;
        GUID guid;
        WORD flags;
    };
    const Expected types[] = {
        {u"_CAudioFormat", TKIND_INTERFACE, IID__CAudioFormat,
         TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION |
             TYPEFLAG_FDISPATCHABLE},
        {u"CAudioFormat", TKIND_COCLASS, CLSID_CAudioFormat, TYPEFLAG_FCANCREATE},
        {u"__CAudioFormat", TKIND_DISPATCH, DIID___CAudioFormat,
         TYPEFLAG_FHIDDEN | TYPEFLAG_FDISPATCHABLE},
        {u"enFormatChooserFlags", TKIND_ENUM, GUID_NULL, 0},
        {u"enFormatType", TKIND_ENUM, GUID_NULL, 0},
        {u"enFrequency", TKIND_ENUM, GUID_NULL, 0},
        {u"enBitRate", TKIND_ENUM, GUID_NULL, 0},
        {u"enChannels", TKIND_ENUM, GUID_NULL, 0},
        {u"enWAVFormatTags", TKIND_ENUM, GUID_NULL, 0},
        {u"enWMAProfiles", TKIND_ENUM, GUID_NULL, 0},
    };
    ASSERT_EQ(library_->GetTypeInfoCount(), std::size(types));
    for (UINT i = 0; i < std::size(types); ++i) {
        SCOPED_TRACE(i);
        TYPEKIND kind{};
        ASSERT_EQ(library_->GetTypeInfoType(i, &kind), S_OK);
        EXPECT_EQ(kind, types[i].kind);
        ComPtr<ITypeInfo> info;
        ASSERT_EQ(library_->GetTypeInfo(i, info.put()), S_OK);
        EXPECT_EQ(NameOf(*info), types[i].name);
        TYPEATTR* attributes = nullptr;
        ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
        EXPECT_EQ(attributes->typekind, types[i].kind);
        EXPECT_EQ(attributes->guid, types[i].guid);
        EXPECT_EQ(attributes->wTypeFlags, types[i].flags);
        info->ReleaseTypeAttr(attributes);
    }
    ComPtr<ITypeInfo> byGuid;
    ASSERT_EQ(library_->GetTypeInfoOfGuid(DIID___CAudioFormat, byGuid.put()), S_OK);
    EXPECT_EQ(NameOf(*byGuid), u"__CAudioFormat");
    EXPECT_EQ(library_->GetTypeInfoOfGuid(GUID_NULL, byGuid.put()), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(byGuid.get(), nullptr);
    EXPECT_EQ(library_->GetTypeInfo(10, byGuid.put()), TYPE_E_ELEMENTNOTFOUND);
}

// The slots of _CAudioFormat after IDispatch's seven, as hosts call them.
struct Slot {
    std::u16string_view name;
    INVOKEKIND kind;
    DISPID dispid;
    VARTYPE valueType; // of the value read, written or returned; VT_EMPTY for none
};

constexpr Slot Slots[] = {
    {u"Edited", INVOKE_PROPERTYGET, 0x6803000D, VT_BOOL},
    {u"Edited", INVOKE_PROPERTYPUT, 0x6803000D, VT_BOOL},
    {u"FormatType", INVOKE_PROPERTYGET, 0x6803000C, VT_USERDEFINED},
    {u"FormatType", INVOKE_PROPERTYPUT, 0x6803000C, VT_USERDEFINED},
    {u"InhibitEvents", INVOKE_PROPERTYGET, 0x6803000B, VT_BOOL},
    {u"InhibitEvents", INVOKE_PROPERTYPUT, 0x6803000B, VT_BOOL},
    {u"WMAProfile", INVOKE_PROPERTYGET, 0x6803000A, VT_USERDEFINED},
    {u"WMAProfile", INVOKE_PROPERTYPUT, 0x6803000A, VT_USERDEFINED},
    {u"SampleRate", INVOKE_PROPERTYGET, 0x68030009, VT_USERDEFINED},
    {u"SampleRate", INVOKE_PROPERTYPUT, 0x68030009, VT_USERDEFINED},
    {u"Channels", INVOKE_PROPERTYGET, 0x68030008, VT_USERDEFINED},
    {u"Channels", INVOKE_PROPERTYPUT, 0x68030008, VT_USERDEFINED},
    {u"BitRate", INVOKE_PROPERTYGET, 0x68030007, VT_USERDEFINED},
    {u"BitRate", INVOKE_PROPERTYPUT, 0x68030007, VT_USERDEFINED},
    {u"BitsPerSample", INVOKE_PROPERTYGET, 0x68030006, VT_I2},
    {u"BitsPerSample", INVOKE_PROPERTYPUT, 0x68030006, VT_I2},
    {u"WAVFormatTag", INVOKE_PROPERTYGET, 0x68030005, VT_USERDEFINED},
    {u"WAVFormatTag", INVOKE_PROPERTYPUT, 0x68030005, VT_USERDEFINED},
    {u"UserData", INVOKE_PROPERTYGET, 0x68030004, VT_VARIANT},
    {u"UserData", INVOKE_PROPERTYPUT, 0x68030004, VT_VARIANT},
    {u"description", INVOKE_PROPERTYGET, 0x68030003, VT_BSTR},
    {u"ShowFormatChooser", INVOKE_FUNC, 0x6003000E, VT_BOOL},
    {u"Merge", INVOKE_FUNC, 0x6003000F, VT_EMPTY},
    {u"Copy", INVOKE_FUNC, 0x60030010, VT_PTR},
    {u"Serialisation", INVOKE_PROPERTYGET, 0x68030001, VT_BSTR},
    {u"Serialisation", INVOKE_PROPERTYPUT, 0x68030001, VT_BSTR},
    {u"BytesPerSecond", INVOKE_PROPERTYGET, 0x68030000, VT_I4},
    {u"WMAPrxFile", INVOKE_PROPERTYGET, 0x68030011, VT_BSTR},
    {u"WMAPrxFile", INVOKE_PROPERTYPUT, 0x68030011, VT_BSTR},
    {u"ReadFromAudioFile", INVOKE_FUNC, 0x60030016, VT_BOOL},
};

// The value a slot reads, writes or returns: the put's one parameter, the
// pointee of a last [out, retval] parameter.
VARTYPE ValueTypeOf(const FUNCDESC& function) {
    if (function.cParams == 0)
        return VT_EMPTY;
    const ELEMDESC& last = function.lprgelemdescParam[function.cParams - 1];
    if (function.invkind == INVOKE_PROPERTYPUT)
        return last.tdesc.vt;
    if (!(last.paramdesc.wParamFlags & PARAMFLAG_FRETVAL))
        return VT_EMPTY;
    EXPECT_EQ(last.tdesc.vt, VT_PTR);
    return last.tdesc.lptdesc->vt;
}

TEST_F(OrvaneTypeLibrary, AudioFormatSlotsInTableOrder) {
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(audioFormat_->GetTypeAttr(&attributes), S_OK);
    ASSERT_EQ(attributes->cFuncs, std::size(Slots));
    EXPECT_EQ(attributes->cbSizeVft, (7 + std::size(Slots)) * sizeof(void*));
    EXPECT_EQ(attributes->cImplTypes, 1);
    audioFormat_->ReleaseTypeAttr(attributes);

    for (UINT i = 0; i < std::size(Slots); ++i) {
        SCOPED_TRACE(com::Utf16ToUtf8(Slots[i].name));
        FUNCDESC* function = nullptr;
        ASSERT_EQ(audioFormat_->GetFuncDesc(i, &function), S_OK);
        EXPECT_EQ(function->memid, Slots[i].dispid);
        EXPECT_EQ(function->invkind, Slots[i].kind);
        EXPECT_EQ(function->funckind, FUNC_PUREVIRTUAL);
        EXPECT_EQ(function->callconv, CC_STDCALL);
        EXPECT_EQ(function->oVft, static_cast<SHORT>((7 + i) * sizeof(void*)));
        EXPECT_EQ(function->elemdescFunc.tdesc.vt, VT_HRESULT);
        EXPECT_EQ(ValueTypeOf(*function), Slots[i].valueType);
        EXPECT_EQ(NameOf(*audioFormat_, function->memid), Slots[i].name);
        audioFormat_->ReleaseFuncDesc(function);
    }
    FUNCDESC* beyond = nullptr;
    EXPECT_EQ(audioFormat_->GetFuncDesc(std::size(Slots), &beyond), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(beyond, nullptr);
}

TEST_F(OrvaneTypeLibrary, ShowFormatChooserDefaultsWhenArgumentsAreLeftOut) {
    FUNCDESC* function = nullptr;
    ASSERT_EQ(audioFormat_->GetFuncDesc(21, &function), S_OK);
    ASSERT_EQ(function->cParams, 3);
    EXPECT_EQ(function->cParamsOpt, 2);
    struct Optional {
        std::u16string_view type;
        LONG defaultValue;
    };
    // -5 is every format type but ft_MP3; 32767 is FF_ALL.
    const Optional optional[] = {{u"enFormatType", -5}, {u"enFormatChooserFlags", 32767}};
    for (int p = 0; p < 2; ++p) {
        const ELEMDESC& param = function->lprgelemdescParam[p];
        EXPECT_EQ(param.paramdesc.wParamFlags,
                  PARAMFLAG_FIN | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT);
        ASSERT_NE(param.paramdesc.pparamdescex, nullptr);
        EXPECT_EQ(param.paramdesc.pparamdescex->varDefaultValue.vt, VT_I4);
        EXPECT_EQ(param.paramdesc.pparamdescex->varDefaultValue.lVal, optional[p].defaultValue);
        ASSERT_EQ(param.tdesc.vt, VT_USERDEFINED);
        ComPtr<ITypeInfo> type;
        ASSERT_EQ(audioFormat_->GetRefTypeInfo(param.tdesc.hreftype, type.put()), S_OK);
        EXPECT_EQ(NameOf(*type), optional[p].type);
    }
    EXPECT_EQ(function->lprgelemdescParam[2].paramdesc.wParamFlags,
              PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);
    audioFormat_->ReleaseFuncDesc(function);

    BSTR names[4] = {};
    UINT count = 0;
    ASSERT_EQ(audioFormat_->GetNames(0x6003000E, names, 4, &count), S_OK);
    ASSERT_EQ(count, 4u);
    std::vector<Bstr> owned;
    for (BSTR name : names)
        owned.push_back(Bstr::attach(name));
    EXPECT_EQ(owned[0].view(), u"ShowFormatChooser");
    EXPECT_EQ(owned[1].view(), u"AllowedFormatTypes");
    EXPECT_EQ(owned[2].view(), u"Flags");
}

TEST_F(OrvaneTypeLibrary, MergeAndCopyTakeAndGiveTheInterface) {
    for (const UINT index : {22u, 23u}) {
        FUNCDESC* function = nullptr;
        ASSERT_EQ(audioFormat_->GetFuncDesc(index, &function), S_OK);
        ASSERT_EQ(function->cParams, 1);
        // Merge(_CAudioFormat*), Copy(_CAudioFormat**)
        const TYPEDESC* type = &function->lprgelemdescParam[0].tdesc;
        for (UINT level = 0; level < index - 21; ++level) {
            ASSERT_EQ(type->vt, VT_PTR);
            type = type->lptdesc;
        }
        ASSERT_EQ(type->vt, VT_USERDEFINED);
        ComPtr<ITypeInfo> target;
        ASSERT_EQ(audioFormat_->GetRefTypeInfo(type->hreftype, target.put()), S_OK);
        EXPECT_EQ(NameOf(*target), u"_CAudioFormat");
        audioFormat_->ReleaseFuncDesc(function);
    }
}

TEST_F(OrvaneTypeLibrary, AudioFormatDerivesFromIDispatch) {
    HREFTYPE base = 0;
    ASSERT_EQ(audioFormat_->GetRefTypeOfImplType(0, &base), S_OK);
    ComPtr<ITypeInfo> dispatch;
    ASSERT_EQ(audioFormat_->GetRefTypeInfo(base, dispatch.put()), S_OK);
    EXPECT_EQ(NameOf(*dispatch), u"IDispatch");
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(dispatch->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, IID_IDispatch);
    EXPECT_EQ(attributes->cbSizeVft, 7 * sizeof(void*));
    dispatch->ReleaseTypeAttr(attributes);
    HREFTYPE unknown = 0;
    EXPECT_EQ(audioFormat_->GetRefTypeOfImplType(1, &unknown), TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(OrvaneTypeLibrary, ClassImplementsItsInterfaceAndEventSource) {
    ComPtr<ITypeInfo> coclass = TypeNamed(*library_, u"CAudioFormat");
    ASSERT_TRUE(coclass);
    const std::pair<std::u16string_view, INT> expected[] = {
        {u"_CAudioFormat", IMPLTYPEFLAG_FDEFAULT},
        {u"__CAudioFormat", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}};
    for (UINT i = 0; i < 2; ++i) {
        HREFTYPE reference = 0;
        ASSERT_EQ(coclass->GetRefTypeOfImplType(i, &reference), S_OK);
        ComPtr<ITypeInfo> implemented;
        ASSERT_EQ(coclass->GetRefTypeInfo(reference, implemented.put()), S_OK);
        EXPECT_EQ(NameOf(*implemented), expected[i].first);
        INT flags = 0;
        ASSERT_EQ(coclass->GetImplTypeFlags(i, &flags), S_OK);
        EXPECT_EQ(flags, expected[i].second);
    }
}

TEST_F(OrvaneTypeLibrary, EventInterfaceHasEditedWithOneBoolean) {
    ComPtr<ITypeInfo> events = TypeNamed(*library_, u"__CAudioFormat");
    ASSERT_TRUE(events);
    FUNCDESC* function = nullptr;
    ASSERT_EQ(events->GetFuncDesc(0, &function), S_OK);
    EXPECT_EQ(function->memid, 1);
    EXPECT_EQ(function->funckind, FUNC_DISPATCH);
    EXPECT_EQ(function->invkind, INVOKE_FUNC);
    EXPECT_EQ(function->elemdescFunc.tdesc.vt, VT_VOID);
    ASSERT_EQ(function->cParams, 1);
    EXPECT_EQ(function->lprgelemdescParam[0].tdesc.vt, VT_BOOL);
    events->ReleaseFuncDesc(function);
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"edited"), const_cast<LPOLESTR>(u"BEDITED")};
    MEMBERID ids[2] = {};
    ASSERT_EQ(events->GetIDsOfNames(names, 2, ids), S_OK);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 0);
}

TEST_F(OrvaneTypeLibrary, NamesResolveWithoutRegardToCase) {
    const std::pair<const char16_t*, MEMBERID> cases[] = {
        {u"Edited", 0x6803000D},
        {u"EDITED", 0x6803000D},
        {u"description", 0x68030003},
        {u"Description", 0x68030003},
        {u"showformatchooser", 0x6003000E},
        {u"readFromAudioFile", 0x60030016},
        {u"BytesPerSecond", 0x68030000},
        {u"Nothing", MEMBERID_NIL},
        {u"", MEMBERID_NIL},
    };
    for (const auto& [name, expected] : cases) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        MEMBERID id = 12345;
        EXPECT_EQ(audioFormat_->GetIDsOfNames(names, 1, &id),
                  expected == MEMBERID_NIL ? DISP_E_UNKNOWNNAME : S_OK);
        EXPECT_EQ(id, expected) << com::Utf16ToUtf8(name);
    }
    LPOLESTR withParams[] = {const_cast<LPOLESTR>(u"ShowFormatChooser"),
                             const_cast<LPOLESTR>(u"flags"), const_cast<LPOLESTR>(u"Bogus")};
    MEMBERID ids[3] = {};
    EXPECT_EQ(audioFormat_->GetIDsOfNames(withParams, 3, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 0x6003000E);
    EXPECT_EQ(ids[1], 1);
    EXPECT_EQ(ids[2], MEMBERID_NIL);
}

struct EnumerationCase {
    std::u16string_view type;
    std::vector<std::pair<std::u16string_view, LONG>> members;
};

TEST_F(OrvaneTypeLibrary, EnumerationsCarryTheirMembersInOrder) {
    const EnumerationCase enumerations[] = {
        {u"enFormatChooserFlags",
         {{u"FF_ALL", 32767},
          {u"FF_SAMPLERATESELECTION", 1},
          {u"FF_CHANNELSELECTION", 4},
          {u"FF_WAVFORMATSELECTION", 8},
          {u"FF_PROFILESELECTION", 16},
          {u"FF_BITRATESELECTION", 32}}},
        {u"enFormatType",
         {{u"FT_NONE", 1},
          {u"ft_WAV", 2},
          {u"ft_MP3", 4},
          {u"ft_OGG", 8},
          {u"ft_WMA", 16},
          {u"ft_MP2", 32},
          {u"FT_ALL", -1}}},
        {u"enFrequency",
         {{u"FQ_8_KHZ", 8000},
          {u"FQ_11_KHZ", 11025},
          {u"FQ_22_KHZ", 22050},
          {u"FQ_33_KHZ", 33075},
          {u"FQ_44_KHZ", 44100},
          {u"FQ_48_KHZ", 48000},
          {u"FQ_96_KHZ", 96000}}},
        {u"enBitRate",
         {{u"BR_NONE", 0},
          {u"BR_8_KBPS", 8},
          {u"BR_16_KBPS", 16},
          {u"BR_24_KBPS", 24},
          {u"BR_32_KBPS", 32},
          {u"BR_40_KBPS", 40},
          {u"BR_48_KBPS", 48},
          {u"BR_56_KBPS", 56},
          {u"BR_64_KBPS", 64},
          {u"BR_80_KBPS", 80},
          {u"BR_96_KBPS", 96},
          {u"BR_112_KBPS", 112},
          {u"BR_128_KBPS", 128},
          {u"BR_160_KBPS", 160},
          {u"BR_192_KBPS", 192},
          {u"BR_224_KBPS", 224},
          {u"BR_256_KBPS", 256},
          {u"BR_320_KBPS", 320},
          {u"BR_350_KBPS", 350}}},
        {u"enChannels", {{u"MONO", 1}, {u"STEREO", 2}}},
        {u"enWAVFormatTags", {{u"PCM", 1}, {u"IMA_ADPCM", 17}}},
        {u"enWMAProfiles",
         {{u"VOICE_6500bps", 17},
          {u"FM_RADIO_DIALUP_28800bps_MONO", 18},
          {u"FM_RADIO_DIALUP_28800bps_STEREO", 19},
          {u"FM_RADIO_DIALUP_56000bps_STEREO", 20},
          {u"ISDN_64Kbps_STEREO", 21},
          {u"CD_NEAR_64Kbps_STEREO", 22},
          {u"CD_96Kbps_STEREO", 23},
          {u"CD_TRANSPARENT_128Kbps_STEREO", 24}}},
    };
    for (const EnumerationCase& enumeration : enumerations) {
        SCOPED_TRACE(com::Utf16ToUtf8(enumeration.type));
        ComPtr<ITypeInfo> info = TypeNamed(*library_, enumeration.type);
        ASSERT_TRUE(info);
        TYPEATTR* attributes = nullptr;
        ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
        EXPECT_EQ(attributes->cbSizeInstance, 4u);
        ASSERT_EQ(attributes->cVars, enumeration.members.size());
        info->ReleaseTypeAttr(attributes);
        for (UINT i = 0; i < enumeration.members.size(); ++i) {
            VARDESC* constant = nullptr;
            ASSERT_EQ(info->GetVarDesc(i, &constant), S_OK);
            EXPECT_EQ(constant->varkind, VAR_CONST);
            ASSERT_EQ(constant->lpvarValue->vt, VT_I4);
            EXPECT_EQ(constant->lpvarValue->lVal, enumeration.members[i].second);
            EXPECT_EQ(NameOf(*info, constant->memid), enumeration.members[i].first);
            info->ReleaseVarDesc(constant);
        }
    }
}

TEST(OrvaneTypeLibraryFile, StandaloneImageLoadsLikeTheModule) {
    RegistrySandbox scratch; // a private folder for the file
    const auto path = scratch.folder() / "Orvane.tlb";
    const auto image = com::typelib::WriteImage(orv::component::OrvaneTypeLibrary());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    const ComPtr<ITypeLib> library = LoadFrom(path);
    ASSERT_TRUE(library);
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(library->GetTypeInfoOfGuid(IID__CAudioFormat, info.put()), S_OK);
    UINT index = 99;
    ComPtr<ITypeLib> containing;
    ASSERT_EQ(info->GetContainingTypeLib(containing.put(), &index), S_OK);
    EXPECT_EQ(containing.get(), library.get());
    EXPECT_EQ(index, 0u);
}

TEST(OrvaneTypeLibraryFile, FilesThatHoldNoLibraryAreRefused) {
    RegistrySandbox scratch;
    const auto text = scratch.folder() / "notes.txt";
    std::ofstream(text) << "not a type library";
    const std::filesystem::path cases[] = {
        text, scratch.folder() / "missing.tlb",
        std::filesystem::path(TYPELIB_TEST_MODULE).parent_path() / "does-not-exist.so"};
    for (const auto& path : cases) {
        const std::u16string name = com::Utf8ToUtf16(path.string());
        ComPtr<ITypeLib> library;
        EXPECT_EQ(LoadTypeLib(name.c_str(), library.put()), TYPE_E_CANTLOADLIBRARY) << path;
        EXPECT_EQ(library.get(), nullptr);
    }
    ComPtr<ITypeLib> library;
    EXPECT_EQ(LoadTypeLib(u"", library.put()), E_INVALIDARG);
    EXPECT_EQ(LoadTypeLib(u"x", nullptr), E_INVALIDARG);
}

// A file that LoadTypeLib must refuse at once, without reading it through or
// waiting on it.
struct UnfitFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
};
void PrintTo(const UnfitFile& c, std::ostream* out) {
    *out << c.name;
}

class UnfitTypeLibraryFile : public ::testing::TestWithParam<UnfitFile> {
protected:
    RegistrySandbox scratch_; // a private folder for the file
};

TEST_P(UnfitTypeLibraryFile, IsRefusedAtOnceNamingTheFile) {
    const auto path = scratch_.folder() / "library.tlb";
    GetParam().make(path);
    const std::u16string name = com::PathText(path);
    ComPtr<ITypeLib> library;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(LoadTypeLib(name.c_str(), library.put()), TYPE_E_CANTLOADLIBRARY);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(library.get(), nullptr);
    EXPECT_EQ(LastErrorDescription(), path.string() + ": " + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnfitTypeLibraryFile,
    ::testing::Values(
        UnfitFile{"Fifo",
                  [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                  "is not a regular file"},
        UnfitFile{
            "LinkToDevZero",
            [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
            "is not a regular file"},
        UnfitFile{"Folder",
                  [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
                  "is a folder"},
        UnfitFile{"OneGigabyte",
                  [](const std::filesystem::path& p) {
                      std::ofstream(p) << "MSFT";
                      std::filesystem::resize_file(p, std::uintmax_t{1} << 30);
                  },
                  "is larger than 16 MB, so it is no type library"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(OrvaneTypeLibraryFile, ModuleWithoutTypeLibraryIsRefused) {
    // The test program carries no resources at all.
    const std::u16string self =
        com::Utf8ToUtf16(std::filesystem::read_symlink("/proc/self/exe").string());
    ComPtr<ITypeLib> library;
    EXPECT_EQ(LoadTypeLib(self.c_str(), library.put()), TYPE_E_CANTLOADLIBRARY);
}

TEST(OrvaneTypeInformation, AccessorServesTheInterfaceOfTheDescription) {
    const ComPtr<ITypeInfo>& info = orv::component::AudioFormatInterfaceTypeInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(NameOf(*info), u"_CAudioFormat");
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"WMAPrxFile")};
    MEMBERID id = 0;
    ASSERT_EQ(info->GetIDsOfNames(names, 1, &id), S_OK);
    EXPECT_EQ(id, DISPID_CAudioFormat_WMAPrxFile);
    EXPECT_EQ(&info, &orv::component::AudioFormatInterfaceTypeInfo());
}

} // namespace
} // namespace orv::testing
