// What registering the library leaves in the platform registry, and that
// unregistering takes all of it away again.
#include "orvane/orvane.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/registry.h"
#include "orvcom/server_registration.h"
#include "orvcom/text.h"
#include "orvcom/type_library.h"
#include "support/registry_sandbox.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using namespace orv;

std::u16string Key(std::u16string_view prefix, REFGUID guid, std::u16string_view suffix = u"") {
    return std::u16string(prefix) + com::GuidText(guid) + std::u16string(suffix);
}

struct Expected {
    std::u16string key;
    std::u16string name;
    std::u16string data; // empty: any value
};

std::vector<Expected> RegisteredValues() {
    const std::u16string library = com::Utf8ToUtf16(orv::testing::LibraryPath().string());
    return {
        {Key(u"CLSID\\", CLSID_CAudioFormat, u"\\InprocServer32"), u"", library},
        {Key(u"CLSID\\", CLSID_CAudioFormat, u"\\InprocServer32"), u"ThreadingModel", u"Apartment"},
        {Key(u"CLSID\\", CLSID_CAudioFormat, u"\\ProgID"), u"", u"Orvane.CAudioFormat.1"},
        {Key(u"CLSID\\", CLSID_CAudioFormat, u"\\VersionIndependentProgID"), u"",
         u"Orvane.CAudioFormat"},
        {Key(u"CLSID\\", CLSID_CAudioFormat, u"\\Version"), u"", u"1.2"},
        {Key(u"CLSID\\", CLSID_CAudioFormat, u"\\TypeLib"), u"", com::GuidText(LIBID_Orvane)},
        {u"Orvane.CAudioFormat\\CLSID", u"", com::GuidText(CLSID_CAudioFormat)},
        {u"Orvane.CAudioFormat\\CurVer", u"", u"Orvane.CAudioFormat.1"},
        {u"Orvane.CAudioFormat.1\\CLSID", u"", com::GuidText(CLSID_CAudioFormat)},
        {Key(u"Interface\\", IID__CAudioFormat), u"", u"_CAudioFormat"},
        {Key(u"Interface\\", IID__CAudioFormat, u"\\TypeLib"), u"", com::GuidText(LIBID_Orvane)},
        {Key(u"Interface\\", DIID___CAudioFormat), u"", u"__CAudioFormat"},
        {Key(u"Interface\\", DIID___CAudioFormat, u"\\TypeLib"), u"", com::GuidText(LIBID_Orvane)},
        {Key(u"TypeLib\\", LIBID_Orvane, u"\\1.2"), u"", u"Orvane v1"},
        {Key(u"TypeLib\\", LIBID_Orvane, u"\\1.2\\0\\linux64"), u"", library},
    };
}

TEST(Registration, WritesTheClassProgIdsInterfacesAndTypeLibraryAndRemovesThemAgain) {
    orv::testing::RegistrySandbox sandbox;
    com::registry::Write(
        {{u"Unrelated.Class\\CLSID", u"", u"{00000000-0000-0000-0000-000000000001}"}});
    const std::string before = orv::testing::RegistryFileBytes();
    orv::testing::RegisterModule(orv::testing::LibraryPath());
    for (const Expected& e : RegisteredValues()) {
        const auto value = com::registry::Read(e.key, e.name);
        ASSERT_TRUE(value.has_value())
            << com::Utf16ToUtf8(e.key) << " " << com::Utf16ToUtf8(e.name);
        EXPECT_EQ(*value, e.data) << com::Utf16ToUtf8(e.key);
    }
    com::ComPtr<ITypeLib> registered;
    EXPECT_EQ(LoadRegTypeLib(LIBID_Orvane, 1, 2, 0, registered.put()), S_OK);

    void* handle = dlopen(orv::testing::LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    auto unregisterServer =
        reinterpret_cast<PFN_DllRegisterServer>(dlsym(handle, "DllUnregisterServer"));
    ASSERT_EQ(unregisterServer(), S_OK);
    EXPECT_EQ(orv::testing::RegistryFileBytes(), before);
    dlclose(handle);
}

TEST(Registration, TheLibraryCarriesItsTypeLibrary) {
    com::ComPtr<ITypeLib> library;
    const auto path = com::Utf8ToUtf16(orv::testing::LibraryPath().string());
    ASSERT_EQ(LoadTypeLib(path.c_str(), library.put()), S_OK);
    com::Bstr name;
    com::Bstr doc;
    ASSERT_EQ(library->GetDocumentation(-1, name.put(), doc.put(), nullptr, nullptr), S_OK);
    EXPECT_EQ(name.view(), u"Orvane");
    EXPECT_EQ(doc.view(), u"Orvane v1");
}

} // namespace
