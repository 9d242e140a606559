// What an in-process server writes from its description, and that its
// unregistration takes exactly those keys away again.
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>

namespace {

namespace registry = orv::com::registry;
using orv::com::ModuleClass;
using orv::com::ModuleInterface;
using orv::com::ModuleTypeLibrary;
using orv::com::ServerModule;

const CLSID SomeClass = {
    0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
const CLSID OtherClass = {0x76543210, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
const GUID SomeLibrary = {0x0A0B0C0D, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
const IID SomeInterface = {0x11111111, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
const IID SomeEvents = {0x22222222, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
constexpr const char16_t* SomeClassKey = u"CLSID\\{01234567-89AB-CDEF-0123-456789ABCDEF}";
constexpr const char16_t* SomeLibraryKey = u"TypeLib\\{0A0B0C0D-0001-0002-0304-05060708090A}\\2.5";
constexpr const char16_t* SomeInterfaceKey = u"Interface\\{11111111-0001-0002-0304-05060708090A}";
constexpr const char16_t* SomeEventsKey = u"Interface\\{22222222-0001-0002-0304-05060708090A}";

const ModuleClass SomeClasses[] = {{&SomeClass, u"Orv.Some", u"Some class", nullptr}};
const ModuleInterface SomeInterfaces[] = {{&SomeInterface, "_Some"}, {&SomeEvents, "__Some", true}};
const ModuleTypeLibrary SomeTypeLibrary = {&SomeLibrary, "Some library", SomeInterfaces};
const ServerModule SomeModule = {2, 5, SomeClasses, &SomeTypeLibrary};

class ServerRegistration : public ::testing::Test {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_F(ServerRegistration, WritesTheClassItsProgIdsItsTypeLibraryAndItsInterfaces) {
    orv::com::RegisterServer(SomeModule, "/opt/orv/libsome.so");
    const std::u16string key = SomeClassKey, library = SomeLibraryKey;
    const std::u16string clsid = u"{01234567-89AB-CDEF-0123-456789ABCDEF}";
    const std::u16string libid = u"{0A0B0C0D-0001-0002-0304-05060708090A}";
    const std::u16string byTypeInfo = u"{00020424-0000-0000-C000-000000000046}";
    const std::u16string byDispatch = u"{00020420-0000-0000-C000-000000000046}";
    struct Expected {
        std::u16string key, name, data;
    };
    for (const Expected& e : std::initializer_list<Expected>{
             {key, u"", u"Some class"},
             {key + u"\\InprocServer32", u"", u"/opt/orv/libsome.so"},
             {key + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
             {key + u"\\ProgID", u"", u"Orv.Some.2"},
             {key + u"\\VersionIndependentProgID", u"", u"Orv.Some"},
             {key + u"\\Version", u"", u"2.5"},
             {key + u"\\TypeLib", u"", libid},
             {u"Orv.Some", u"", u"Some class"},
             {u"Orv.Some\\CLSID", u"", clsid},
             {u"Orv.Some\\CurVer", u"", u"Orv.Some.2"},
             {u"Orv.Some.2", u"", u"Some class"},
             {u"Orv.Some.2\\CLSID", u"", clsid},
             {library, u"", u"Some library"},
             {library + u"\\FLAGS", u"", u"0"},
             {library + u"\\0\\linux64", u"", u"/opt/orv/libsome.so"},
             {SomeInterfaceKey, u"", u"_Some"},
             {std::u16string(SomeInterfaceKey) + u"\\ProxyStubClsid32", u"", byTypeInfo},
             {std::u16string(SomeInterfaceKey) + u"\\TypeLib", u"", libid},
             {std::u16string(SomeInterfaceKey) + u"\\TypeLib", u"Version", u"2.5"},
             {SomeEventsKey, u"", u"__Some"},
             {std::u16string(SomeEventsKey) + u"\\ProxyStubClsid", u"", byDispatch},
             {std::u16string(SomeEventsKey) + u"\\ProxyStubClsid32", u"", byDispatch}})
        EXPECT_EQ(registry::Read(e.key, e.name), e.data) << std::string(e.key.begin(), e.key.end());

    for (const char16_t* progId : {u"Orv.Some", u"Orv.Some.2"}) {
        CLSID found{};
        ASSERT_EQ(CLSIDFromProgID(progId, &found), S_OK);
        EXPECT_EQ(found, SomeClass);
    }
}

TEST_F(ServerRegistration, AClassWithoutProgIdWritesNoProgIdKeys) {
    const ModuleClass anonymous[] = {{&SomeClass, nullptr, u"Anonymous", nullptr}};
    for (const auto& value : orv::com::RegistrationValues({1, 0, anonymous}, "/x.so"))
        EXPECT_TRUE(value.key.starts_with(SomeClassKey) && !value.key.ends_with(u"ProgID"))
            << std::string(value.key.begin(), value.key.end());
}

TEST_F(ServerRegistration, UnregisteringRemovesEverythingAndNothingElse) {
    const ModuleClass other[] = {{&OtherClass, u"Orv.SomeOther", u"Other class", nullptr}};
    orv::com::RegisterServer({1, 0, other}, "/other.so");
    const std::string withOther = orv::testing::RegistryFileBytes();
    orv::com::RegisterServer(SomeModule, "/some.so");
    orv::com::UnregisterServer(SomeModule);
    EXPECT_EQ(orv::testing::RegistryFileBytes(), withOther);
    // Once more, with nothing left to remove.
    EXPECT_NO_THROW(orv::com::UnregisterServer(SomeModule));
    EXPECT_EQ(orv::testing::RegistryFileBytes(), withOther);
}

TEST(ModulePath, IsTheAbsolutePathOfTheSharedObject) {
    const auto path = orv::com::ModulePathOf(reinterpret_cast<const void*>(&CoCreateInstance));
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_TRUE(std::filesystem::equivalent(path, ORV_TEST_PLATFORM_PATH)) << path;
}

} // namespace
