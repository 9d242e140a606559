// What an in-process server writes for one class, and that its removal takes
// exactly those keys.
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>

namespace {

namespace registry = orv::com::registry;
using orv::com::ServerClass;

const CLSID SomeClass = {
    0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
constexpr const char16_t* SomeClassKey = u"CLSID\\{01234567-89AB-CDEF-0123-456789ABCDEF}";

class ServerRegistration : public ::testing::Test {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_F(ServerRegistration, WritesTheClassAndItsProgId) {
    const ServerClass entry{SomeClass, u"Orv.Some", u"Some class"};
    registry::Write(ServerClassValues(entry, "/opt/orv/libsome.so"));
    const std::u16string key = SomeClassKey;
    struct Expected {
        std::u16string key, name, data;
    };
    for (const Expected& e : std::initializer_list<Expected>{
             {key, u"", u"Some class"},
             {key + u"\\InprocServer32", u"", u"/opt/orv/libsome.so"},
             {key + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
             {key + u"\\ProgID", u"", u"Orv.Some"},
             {u"Orv.Some", u"", u"Some class"},
             {u"Orv.Some\\CLSID", u"", u"{01234567-89AB-CDEF-0123-456789ABCDEF}"}})
        EXPECT_EQ(registry::Read(e.key, e.name), e.data) << std::string(e.key.begin(), e.key.end());

    CLSID found{};
    ASSERT_EQ(CLSIDFromProgID(u"Orv.Some", &found), S_OK);
    EXPECT_EQ(found, SomeClass);
}

TEST_F(ServerRegistration, AClassWithoutProgIdWritesNoProgIdKeys) {
    const ServerClass entry{SomeClass, u"", u"Anonymous"};
    for (const auto& value : ServerClassValues(entry, "/x.so"))
        EXPECT_TRUE(value.key.starts_with(SomeClassKey) &&
                    value.key != std::u16string(SomeClassKey) + u"\\ProgID")
            << std::string(value.key.begin(), value.key.end());
    EXPECT_EQ(ServerClassKeys(entry), std::vector<std::u16string>{SomeClassKey});
}

TEST_F(ServerRegistration, RemovalLeavesOtherClasses) {
    const ServerClass some{SomeClass, u"Orv.Some", u"Some class"};
    const CLSID otherClass = {0x76543210, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
    const ServerClass other{otherClass, u"Orv.SomeOther", u"Other class"};
    registry::Write(ServerClassValues(some, "/some.so"));
    registry::Write(ServerClassValues(other, "/other.so"));
    registry::RemoveTrees(ServerClassKeys(some));
    EXPECT_EQ(registry::Read(std::u16string(SomeClassKey) + u"\\InprocServer32"), std::nullopt);
    EXPECT_EQ(registry::Read(u"Orv.Some\\CLSID"), std::nullopt);
    EXPECT_EQ(registry::Read(u"Orv.SomeOther\\CLSID"), orv::com::GuidText(otherClass));
    EXPECT_EQ(registry::Read(u"CLSID\\" + orv::com::GuidText(otherClass) + u"\\InprocServer32"),
              u"/other.so");
}

TEST(ModulePath, IsTheAbsolutePathOfTheSharedObject) {
    const auto path = orv::com::ModulePathOf(reinterpret_cast<const void*>(&CoCreateInstance));
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_TRUE(std::filesystem::equivalent(path, ORV_TEST_PLATFORM_PATH)) << path;
}

} // namespace
