// Registering a type library writes exactly the documented keys into the
// class registry, and unregistering removes exactly those again.
#include "orvane/orvane.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/registry.h"
#include "orvcom/server_registration.h"
#include "orvcom/text.h"
#include "orvcom/type_library_registration.h"
#include "sample_library.h"
#include "support/error_description.h"
#include "support/file_bytes.h"
#include "support/registry_sandbox.h"
#include "type_library/orvane_type_library.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

using com::ComPtr;
using com::registry::Value;

const std::u16string ModulePath = com::Utf8ToUtf16(TYPELIB_TEST_MODULE);

// The registry file's bytes; none while nothing has been written.
std::string RegistryFile() {
    const auto path = com::registry::FilePath();
    return std::filesystem::exists(path) ? FileBytes(path) : std::string();
}

// The registry file that holding exactly these values gives.
std::string FileHolding(const std::vector<Value>& values) {
    RegistrySandbox other;
    com::registry::Write(values);
    return RegistryFile();
}

std::vector<Value> ExpectedOrvaneValues(std::u16string_view helpDir) {
    const std::u16string lib = u"TypeLib\\{49723168-266E-44AA-AB43-3332EC04374D}\\1.2";
    const std::u16string marshaler = u"{00020424-0000-0000-C000-000000000046}";
    const std::u16string libid = u"{49723168-266E-44AA-AB43-3332EC04374D}";
    std::vector<Value> values = {
        {lib, u"", u"Orvane v1"},
        {lib + u"\\0\\linux64", u"", ModulePath},
        {lib + u"\\FLAGS", u"", u"0"},
        {lib + u"\\HELPDIR", u"", std::u16string(helpDir)},
    };
    for (const auto& [iid, name] :
         {std::pair{u"{862C148C-0840-464B-B86A-29976273DBB5}", u"_CAudioFormat"},
          std::pair{u"{723174DC-B590-474E-8FB7-B875013E186E}", u"__CAudioFormat"}}) {
        const std::u16string key = std::u16string(u"Interface\\") + iid;
        values.push_back({key, u"", name});
        values.push_back({key + u"\\ProxyStubClsid32", u"", marshaler});
        values.push_back({key + u"\\TypeLib", u"", libid});
        values.push_back({key + u"\\TypeLib", u"Version", u"1.2"});
    }
    return values;
}

ComPtr<ITypeLib> LoadModule() {
    ComPtr<ITypeLib> library;
    EXPECT_EQ(LoadTypeLib(ModulePath.c_str(), library.put()), S_OK);
    return library;
}

class TypeLibraryRegistration : public ::testing::Test {
protected:
    RegistrySandbox sandbox_;
    const Value unrelated_{u"CLSID\\{00000000-1111-2222-3333-444444444444}", u"", u"someone else"};
};

TEST_F(TypeLibraryRegistration, WritesExactlyTheDocumentedKeys) {
    const ComPtr<ITypeLib> library = LoadModule();
    ASSERT_TRUE(library);
    ASSERT_EQ(RegisterTypeLib(library.get(), ModulePath.c_str(), u"/usr/share/help"), S_OK);
    EXPECT_EQ(RegistryFile(), FileHolding(ExpectedOrvaneValues(u"/usr/share/help")));
}

TEST_F(TypeLibraryRegistration, HelpFolderDefaultsToTheModulesFolder) {
    const ComPtr<ITypeLib> library = LoadModule();
    ASSERT_TRUE(library);
    ASSERT_EQ(RegisterTypeLib(library.get(), ModulePath.c_str(), nullptr), S_OK);
    const auto folder = std::filesystem::path(TYPELIB_TEST_MODULE).parent_path().u16string();
    EXPECT_EQ(RegistryFile(), FileHolding(ExpectedOrvaneValues(folder)));
}

TEST_F(TypeLibraryRegistration, UnregisteringRemovesExactlyWhatRegisteringWrote) {
    com::registry::Write({unrelated_});
    const std::string before = RegistryFile();
    const ComPtr<ITypeLib> library = LoadModule();
    ASSERT_TRUE(library);
    ASSERT_EQ(RegisterTypeLib(library.get(), ModulePath.c_str(), nullptr), S_OK);
    ASSERT_NE(RegistryFile(), before);
    ASSERT_EQ(UnRegisterTypeLib(LIBID_Orvane, 1, 2, 0, SYS_WIN64), S_OK);
    EXPECT_EQ(RegistryFile(), before);
    EXPECT_EQ(UnRegisterTypeLib(LIBID_Orvane, 1, 2, 0, SYS_WIN64), TYPE_E_LIBNOTREGISTERED);
}

TEST_F(TypeLibraryRegistration, InterfaceTakenOverByAnotherLibraryStays) {
    const ComPtr<ITypeLib> library = LoadModule();
    ASSERT_TRUE(library);
    ASSERT_EQ(RegisterTypeLib(library.get(), ModulePath.c_str(), nullptr), S_OK);
    const std::u16string events = u"Interface\\{723174DC-B590-474E-8FB7-B875013E186E}";
    const std::u16string otherLibrary = u"{11111111-2222-3333-0102-030405060708}";
    com::registry::Write({{events + u"\\TypeLib", u"", otherLibrary}});
    ASSERT_EQ(UnRegisterTypeLib(LIBID_Orvane, 1, 2, 0, SYS_WIN64), S_OK);
    EXPECT_EQ(com::registry::Read(events + u"\\TypeLib"), otherLibrary);
    EXPECT_EQ(com::registry::Read(u"Interface\\{862C148C-0840-464B-B86A-29976273DBB5}"),
              std::nullopt);
}

TEST_F(TypeLibraryRegistration, RegisteredLibraryLoadsByIdentifier) {
    ComPtr<ITypeLib> loaded;
    EXPECT_EQ(LoadRegTypeLib(LIBID_Orvane, 1, 2, 0, loaded.put()), TYPE_E_LIBNOTREGISTERED);
    EXPECT_EQ(loaded.get(), nullptr);
    const ComPtr<ITypeLib> library = LoadModule();
    ASSERT_TRUE(library);
    ASSERT_EQ(RegisterTypeLib(library.get(), ModulePath.c_str(), nullptr), S_OK);
    // A locale that is not registered falls back to the neutral one.
    ASSERT_EQ(LoadRegTypeLib(LIBID_Orvane, 1, 2, 0x409, loaded.put()), S_OK);
    com::Bstr doc;
    ASSERT_EQ(loaded->GetDocumentation(-1, nullptr, doc.put(), nullptr, nullptr), S_OK);
    EXPECT_EQ(doc.view(), u"Orvane v1");
    EXPECT_EQ(LoadRegTypeLib(LIBID_Orvane, 1, 3, 0, loaded.put()), TYPE_E_LIBNOTREGISTERED);
}

TEST_F(TypeLibraryRegistration, VersionsAndLocalesAreWrittenInHex) {
    const ComPtr<ITypeLib> sample = com::typelib::Serve(SampleLibrary());
    const auto values = com::typelib::RegistrationValues(*sample, u"/opt/sample.so", {});
    const std::u16string lib = u"TypeLib\\{11111111-2222-3333-0102-030405060708}\\3.a";
    EXPECT_EQ(values.at(1).key, lib + u"\\409\\linux64");
    EXPECT_EQ(values.at(2).data, u"4"); // LIBFLAG_FHIDDEN
    EXPECT_EQ(values.at(3).data, u"/opt");
    const auto version = std::find_if(values.begin(), values.end(),
                                      [](const Value& v) { return v.name == u"Version"; });
    ASSERT_NE(version, values.end());
    EXPECT_EQ(version->data, u"3.a");
    // The interface and the dispatch interface, not the enumeration or the class.
    EXPECT_EQ(com::typelib::RegisteredInterfaces(*sample).size(), 2u);
}

TEST_F(TypeLibraryRegistration, BadArgumentsWriteNothing) {
    const ComPtr<ITypeLib> library = LoadModule();
    ASSERT_TRUE(library);
    const std::string before = RegistryFile();
    EXPECT_EQ(RegisterTypeLib(nullptr, ModulePath.c_str(), nullptr), E_INVALIDARG);
    EXPECT_EQ(RegisterTypeLib(library.get(), nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(RegisterTypeLib(library.get(), u"relative/liborvcore1.so", nullptr), E_INVALIDARG);
    EXPECT_EQ(UnRegisterTypeLib(LIBID_Orvane, 1, 2, 0, SYS_WIN32), E_INVALIDARG);
    EXPECT_EQ(RegistryFile(), before);
}

// A folder name that is no UTF-8 reaches the registry and back unchanged.
TEST_F(TypeLibraryRegistration, AModuleUnderAFolderNamedInNoUtf8RegistersAndLoads) {
    const auto folder = sandbox_.folder() / "caf\xE9 \xFF";
    std::filesystem::create_directory(folder);
    const auto module = folder / "libtypelib_test_module.so";
    std::filesystem::copy_file(TYPELIB_TEST_MODULE, module);
    const std::u16string path = com::PathText(module);

    ComPtr<ITypeLib> library;
    ASSERT_EQ(LoadTypeLib(path.c_str(), library.put()), S_OK) << LastErrorDescription();
    ASSERT_EQ(RegisterTypeLib(library.get(), path.c_str(), nullptr), S_OK)
        << LastErrorDescription();
    const auto registered =
        com::registry::Read(u"TypeLib\\{49723168-266E-44AA-AB43-3332EC04374D}\\1.2\\0\\linux64");
    ASSERT_TRUE(registered);
    EXPECT_EQ(com::Utf16ToPath(*registered), module.string());
    EXPECT_EQ(com::Utf16ToPath(*com::registry::Read(
                  u"TypeLib\\{49723168-266E-44AA-AB43-3332EC04374D}\\1.2\\HELPDIR")),
              folder.string());
    ComPtr<ITypeLib> loaded;
    EXPECT_EQ(LoadRegTypeLib(LIBID_Orvane, 1, 2, 0, loaded.put()), S_OK) << LastErrorDescription();
}

} // namespace
} // namespace orv::testing
