// Activation without loading a module: class objects registered in-process
// (stand-ins by ProgID), their precedence over the registry file, ProgID
// lookup, and the failures a caller can meet. Every failure nulls the out
// pointer. CreateInstanceByProgId, the library's creation in one lookup,
// answers as CLSIDFromProgID followed by CoCreateInstance does, modules
// loaded or not, and sees a change of the registry at its next call.
#include "orvcom/class_factory.h"
#include "orvcom/create_by_prog_id.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "ref_count.h"
#include "support/error_description.h"
#include "support/file_bytes.h"
#include "support/registry_sandbox.h"
#include "test_server.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace registry = orv::com::registry;
using orv::com::ClassFactory;
using orv::com::ComPtr;
using orv::com::MakeObject;
using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

// {8E2A9B61-3C4D-4F5E-8A7B-6C5D4E3F2A10}
constexpr CLSID CLSID_StandIn = {
    0x8E2A9B61, 0x3C4D, 0x4F5E, {0x8A, 0x7B, 0x6C, 0x5D, 0x4E, 0x3F, 0x2A, 0x10}};
constexpr const char16_t* ProgID_StandIn = u"OrvTest.StandIn";
// {8E2A9B61-3C4D-4F5E-8A7B-6C5D4E3F2A11}
constexpr CLSID CLSID_OtherStandIn = {
    0x8E2A9B61, 0x3C4D, 0x4F5E, {0x8A, 0x7B, 0x6C, 0x5D, 0x4E, 0x3F, 0x2A, 0x11}};

// Squares with a sign that tells which creator made it.
template <LONG Sign> class Probe final : public orv::com::ComObject<ITestObject> {
public:
    HRESULT STDMETHODCALLTYPE Square(LONG value, LONG* result) override {
        *result = Sign * value * value;
        return S_OK;
    }
};

HRESULT CreatePositive(REFIID riid, void** ppv) {
    return orv::com::CreateInstanceOf<Probe<1>>(riid, ppv);
}
HRESULT CreateNegative(REFIID riid, void** ppv) {
    return orv::com::CreateInstanceOf<Probe<-1>>(riid, ppv);
}
HRESULT CreateNothing(REFIID, void** ppv) {
    *ppv = reinterpret_cast<void*>(0x1);
    return E_OUTOFMEMORY;
}

// A non-null value, so that a call which forgets to clear it is seen.
void* const Garbage = reinterpret_cast<void*>(0x10);

LONG SquareOf3(REFCLSID clsid) {
    ComPtr<ITestObject> object;
    const HRESULT hr =
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ITestObject, object.put_void());
    if (FAILED(hr) || !object)
        return 0;
    LONG result = 0;
    object->Square(3, &result);
    return result;
}

class Activation : public ::testing::Test {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_F(Activation, StandInIsCreatedByProgId) {
    orv::testing::StandIn standIn(ProgID_StandIn, CLSID_StandIn, &CreatePositive);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(ProgID_StandIn, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_StandIn);
    EXPECT_EQ(SquareOf3(clsid), 9);
}

TEST_F(Activation, InProcessRegistrationWinsOverTheRegistry) {
    registry::Write(orv::testing::ClassRegistrationValues(
        CLSID_StandIn, ProgID_StandIn, u"Stand-in", sandbox.folder() / "no-such-module.so"));
    auto factory = MakeObject<ClassFactory>(&CreatePositive);
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(CLSID_StandIn, factory.get(), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    EXPECT_EQ(SquareOf3(CLSID_StandIn), 9);
    ASSERT_EQ(CoRevokeClassObject(cookie), S_OK);

    void* out = Garbage;
    EXPECT_EQ(CoCreateInstance(CLSID_StandIn, nullptr, CLSCTX_INPROC_SERVER, IID_ITestObject, &out),
              CO_E_DLLNOTFOUND)
        << "once revoked, the registry's module is used";
    EXPECT_EQ(out, nullptr);
}

TEST_F(Activation, LaterRegistrationWinsUntilRevoked) {
    auto first = MakeObject<ClassFactory>(&CreatePositive);
    auto second = MakeObject<ClassFactory>(&CreateNegative);
    DWORD firstCookie = 0;
    DWORD secondCookie = 0;
    ASSERT_EQ(CoRegisterClassObject(CLSID_StandIn, first.get(), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &firstCookie),
              S_OK);
    ASSERT_EQ(CoRegisterClassObject(CLSID_StandIn, second.get(), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &secondCookie),
              S_OK);
    EXPECT_NE(firstCookie, 0u);
    EXPECT_NE(secondCookie, 0u);
    EXPECT_NE(firstCookie, secondCookie);
    EXPECT_EQ(SquareOf3(CLSID_StandIn), -9);
    ASSERT_EQ(CoRevokeClassObject(secondCookie), S_OK);
    EXPECT_EQ(SquareOf3(CLSID_StandIn), 9);
    ASSERT_EQ(CoRevokeClassObject(firstCookie), S_OK);
    EXPECT_EQ(SquareOf3(CLSID_StandIn), 0);
}

TEST_F(Activation, TheTableHoldsOneReferenceUntilRevoked) {
    auto factory = MakeObject<ClassFactory>(&CreatePositive);
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(CLSID_StandIn, factory.get(), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    EXPECT_EQ(RefCount(factory.get()), 2u);
    EXPECT_EQ(SquareOf3(CLSID_StandIn), 9);
    EXPECT_EQ(RefCount(factory.get()), 2u) << "creating must not keep the factory";
    ASSERT_EQ(CoRevokeClassObject(cookie), S_OK);
    EXPECT_EQ(RefCount(factory.get()), 1u);
    EXPECT_EQ(CoRevokeClassObject(cookie), CO_E_OBJNOTREG);
}

TEST_F(Activation, ClassObjectIsGivenThroughTheInterfaceAsked) {
    orv::testing::StandIn standIn(ProgID_StandIn, CLSID_StandIn, &CreatePositive);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(CLSID_StandIn, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               factory.put_void()),
              S_OK);
    ASSERT_TRUE(factory);
    void* out = Garbage;
    EXPECT_EQ(CoGetClassObject(CLSID_StandIn, CLSCTX_INPROC_SERVER, nullptr, IID_IDispatch, &out),
              E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

// Failures of a creation request and the status each must give.
struct CreationFailure {
    const char* name;
    HRESULT status;
    orv::com::InstanceCreator standIn; // registered by ProgID when set
    bool classObject;                  // CoGetClassObject rather than CoCreateInstance
    bool aggregated;                   // with an outer object
    DWORD context;
    const IID* iid;
};
// Printed by name: the fallback would print the struct's padding bytes.
void PrintTo(const CreationFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class ActivationFailure : public ::testing::TestWithParam<CreationFailure> {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_P(ActivationFailure, GivesItsStatusAndANullPointer) {
    const CreationFailure& c = GetParam();
    std::optional<orv::testing::StandIn> standIn;
    if (c.standIn)
        standIn.emplace(ProgID_StandIn, CLSID_StandIn, c.standIn);
    const auto outer = MakeObject<Probe<1>>();
    void* out = Garbage;
    const HRESULT status =
        c.classObject ? CoGetClassObject(CLSID_StandIn, c.context, nullptr, *c.iid, &out)
                      : CoCreateInstance(CLSID_StandIn, c.aggregated ? outer.get() : nullptr,
                                         c.context, *c.iid, &out);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(out, nullptr);
}

const CreationFailure ActivationFailureCases[] = {
    {.name = "UnregisteredClass",
     .status = REGDB_E_CLASSNOTREG,
     .standIn = nullptr,
     .classObject = false,
     .aggregated = false,
     .context = CLSCTX_INPROC_SERVER,
     .iid = &IID_IUnknown},
    {.name = "UnregisteredClassObject",
     .status = REGDB_E_CLASSNOTREG,
     .standIn = nullptr,
     .classObject = true,
     .aggregated = false,
     .context = CLSCTX_ALL,
     .iid = &IID_IClassFactory},
    {.name = "Aggregation",
     .status = CLASS_E_NOAGGREGATION,
     .standIn = &CreatePositive,
     .classObject = false,
     .aggregated = true,
     .context = CLSCTX_INPROC_SERVER,
     .iid = &IID_IUnknown},
    {.name = "CreatorFails",
     .status = E_OUTOFMEMORY,
     .standIn = &CreateNothing,
     .classObject = false,
     .aggregated = false,
     .context = CLSCTX_INPROC_SERVER,
     .iid = &IID_IUnknown},
    {.name = "InterfaceNotImplemented",
     .status = E_NOINTERFACE,
     .standIn = &CreatePositive,
     .classObject = false,
     .aggregated = false,
     .context = CLSCTX_INPROC_SERVER,
     .iid = &IID_IDispatch},
    {.name = "OnlyOutOfProcessAsked",
     .status = REGDB_E_CLASSNOTREG,
     .standIn = &CreatePositive,
     .classObject = false,
     .aggregated = false,
     .context = CLSCTX_LOCAL_SERVER,
     .iid = &IID_IUnknown},
};

INSTANTIATE_TEST_SUITE_P(Cases, ActivationFailure, ::testing::ValuesIn(ActivationFailureCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Activation, NullOutPointerIsRefused) {
    EXPECT_EQ(CoCreateInstance(CLSID_StandIn, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr),
              E_POINTER);
    EXPECT_EQ(
        CoGetClassObject(CLSID_StandIn, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, nullptr),
        E_POINTER);
}

// ProgID lookups that fail, and the registry contents that make them fail.
struct ProgIdCase {
    const char* name;
    std::vector<registry::Value> registered;
    const char16_t* progId;
    HRESULT status;
};
void PrintTo(const ProgIdCase& lookup, std::ostream* out) {
    *out << lookup.name;
}

class ProgIdLookup : public ::testing::TestWithParam<ProgIdCase> {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_P(ProgIdLookup, Fails) {
    const ProgIdCase& c = GetParam();
    if (!c.registered.empty())
        registry::Write(c.registered);
    CLSID clsid = CLSID_StandIn;
    EXPECT_EQ(CLSIDFromProgID(c.progId, &clsid), c.status);
    EXPECT_EQ(clsid, GUID_NULL);
}

const ProgIdCase ProgIdLookupCases[] = {
    {"Unknown", {}, u"OrvTest.Missing", CO_E_CLASSSTRING},
    {"Empty", {}, u"", CO_E_CLASSSTRING},
    {"MalformedClassText",
     {{u"OrvTest.Bad\\CLSID", u"", u"8E2A9B61-3C4D-4F5E-8A7B-6C5D4E3F2A10"}},
     u"OrvTest.Bad",
     CO_E_CLASSSTRING},
    {"KeyWithoutClass",
     {{u"OrvTest.Half", u"", u"description only"}},
     u"OrvTest.Half",
     CO_E_CLASSSTRING},
    // A backslash would make the ProgID name some other key's value.
    {"PathInsteadOfName",
     {{u"CLSID\\{8E2A9B61-3C4D-4F5E-8A7B-6C5D4E3F2A10}\\CLSID", u"",
       u"{8E2A9B61-3C4D-4F5E-8A7B-6C5D4E3F2A10}"}},
     u"CLSID\\{8E2A9B61-3C4D-4F5E-8A7B-6C5D4E3F2A10}",
     CO_E_CLASSSTRING},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProgIdLookup, ::testing::ValuesIn(ProgIdLookupCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Activation, ProgIdLookupIgnoresCase) {
    orv::testing::StandIn standIn(ProgID_StandIn, CLSID_StandIn, &CreatePositive);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"orvtest.STANDIN", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_StandIn);
}

TEST_F(Activation, ProgIdLookupRefusesNullPointers) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), E_INVALIDARG);
    EXPECT_EQ(CLSIDFromProgID(ProgID_StandIn, nullptr), E_POINTER);
}

TEST_F(Activation, CorruptRegistryIsReportedNotTakenForMissing) {
    registry::Write({{u"OrvTest.StandIn\\CLSID", u"", u"{8E2A9B61-3C4D-4F5E-8A7B-6C5D4E3F2A10}"}});
    WriteFileBytes(registry::FilePath(), FileBytes(registry::FilePath()).substr(0, 30));
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(ProgID_StandIn, &clsid), REGDB_E_READREGDB);
    void* out = Garbage;
    EXPECT_EQ(CoCreateInstance(CLSID_StandIn, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &out),
              REGDB_E_READREGDB);
    EXPECT_EQ(out, nullptr);
}

TEST_F(Activation, RegistrationRefusesBadArguments) {
    auto factory = MakeObject<ClassFactory>(&CreatePositive);
    DWORD cookie = 7;
    EXPECT_EQ(CoRegisterClassObject(CLSID_StandIn, nullptr, CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie),
              E_INVALIDARG);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(CoRegisterClassObject(CLSID_StandIn, factory.get(), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, nullptr),
              E_POINTER);
    EXPECT_EQ(RefCount(factory.get()), 1u);
    EXPECT_EQ(CoRevokeClassObject(0), CO_E_OBJNOTREG);
}

// Threads registering, creating and revoking classes of their own at once.
TEST_F(Activation, TableIsSafeAcrossThreads) {
    constexpr int Threads = 8;
    constexpr int Rounds = 200;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([t, &wrong] {
            CLSID own = CLSID_StandIn;
            own.Data1 += static_cast<std::uint32_t>(t + 1);
            auto factory = MakeObject<ClassFactory>(t % 2 ? &CreatePositive : &CreateNegative);
            const LONG expected = t % 2 ? 9 : -9;
            for (int round = 0; round < Rounds; ++round) {
                DWORD cookie = 0;
                if (FAILED(CoRegisterClassObject(own, factory.get(), CLSCTX_INPROC_SERVER,
                                                 REGCLS_MULTIPLEUSE, &cookie)) ||
                    SquareOf3(own) != expected || FAILED(CoRevokeClassObject(cookie)))
                    ++wrong;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

struct Answer {
    HRESULT status;
    bool cleared; // the out pointer null on failure, set on success
    std::string description;
};

// What a creation left: its status, its pointer and its error information.
Answer AnswerOf(HRESULT status, void* out) {
    const std::string description = FAILED(status) ? orv::testing::LastErrorDescription() : "";
    if (SUCCEEDED(status))
        static_cast<IUnknown*>(out)->Release();
    return {status, SUCCEEDED(status) ? out != nullptr && out != Garbage : out == nullptr,
            description};
}

Answer InOneStep(const char16_t* progId, REFIID iid) {
    void* out = Garbage;
    const HRESULT status =
        orv::com::CreateInstanceByProgId(progId, CLSCTX_INPROC_SERVER, iid, &out);
    return AnswerOf(status, out);
}

Answer InTwoCalls(const char16_t* progId, REFIID iid) {
    CLSID clsid{};
    void* out = Garbage;
    HRESULT status = CLSIDFromProgID(progId, &clsid);
    if (FAILED(status))
        out = nullptr;
    else
        status = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, &out);
    return AnswerOf(status, out);
}

struct Situation {
    const char* name;
    std::function<void(std::optional<orv::testing::StandIn>&)> prepare;
    const IID* iid;
    HRESULT status;
};
void PrintTo(const Situation& situation, std::ostream* out) {
    *out << situation.name;
}

void MapProgId(const std::u16string& clsid) {
    registry::Write({{std::u16string(ProgID_StandIn) + u"\\CLSID", u"", clsid}});
}

void RegisterProbeAt(const std::string& module) {
    registry::Write(
        orv::testing::ClassRegistrationValues(CLSID_StandIn, ProgID_StandIn, u"Stand-in", module));
}

void ServeProgIdFromTheTestServer() {
    registry::Write(orv::testing::ClassRegistrationValues(CLSID_TestObject, ProgID_StandIn,
                                                          u"Test object", ORV_TEST_SERVER_PATH));
}

void Standing(std::optional<orv::testing::StandIn>& standIn, orv::com::InstanceCreator create) {
    standIn.emplace(ProgID_StandIn, CLSID_StandIn, create);
}

class CreationByProgId : public ::testing::TestWithParam<Situation> {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_P(CreationByProgId, AnswersAsTheTwoCallsDo) {
    const Situation& situation = GetParam();
    std::optional<orv::testing::StandIn> standIn;
    situation.prepare(standIn);
    const Answer oneStep = InOneStep(ProgID_StandIn, *situation.iid);
    const Answer twoCalls = InTwoCalls(ProgID_StandIn, *situation.iid);
    EXPECT_EQ(oneStep.status, situation.status);
    EXPECT_EQ(oneStep.status, twoCalls.status);
    EXPECT_TRUE(oneStep.cleared);
    EXPECT_TRUE(twoCalls.cleared);
    EXPECT_EQ(oneStep.description, twoCalls.description);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Situations, CreationByProgId,
    ::testing::Values(
        Situation{"StandIn", [](auto& s) { Standing(s, &CreatePositive); }, &IID_ITestObject, S_OK},
        Situation{"ServerModule", [](auto&) { ServeProgIdFromTheTestServer(); }, &IID_ITestObject, S_OK},
        Situation{"ServerModuleWithoutTheClass", [](auto&) { RegisterProbeAt(ORV_TEST_SERVER_PATH); }, &IID_IUnknown, CLASS_E_CLASSNOTAVAILABLE},
        Situation{"UnknownProgId", [](auto&) {}, &IID_IUnknown, CO_E_CLASSSTRING},
        Situation{"MalformedClassText", [](auto&) { MapProgId(u"5B0E41C2-7D3A"); }, &IID_IUnknown, CO_E_CLASSSTRING},
        Situation{"ClassWithoutServer", [](auto&) { MapProgId(orv::com::GuidText(CLSID_StandIn)); }, &IID_IUnknown, REGDB_E_CLASSNOTREG},
        Situation{"MissingModule", [](auto&) { RegisterProbeAt("/no/such/module.so"); }, &IID_IUnknown, CO_E_DLLNOTFOUND},
        Situation{"RelativeModulePath", [](auto&) { RegisterProbeAt("module.so"); }, &IID_IUnknown, CO_E_DLLNOTFOUND},
        Situation{"ModuleWithoutExports", [](auto&) { RegisterProbeAt(ORV_TEST_NO_EXPORTS_PATH); }, &IID_IUnknown, CO_E_ERRORINDLL},
        Situation{"CreatorFails", [](auto& s) { Standing(s, &CreateNothing); }, &IID_IUnknown, E_OUTOFMEMORY},
        Situation{"InterfaceNotImplemented", [](auto& s) { Standing(s, &CreatePositive); }, &IID_IDispatch, E_NOINTERFACE},
        Situation{"CorruptRegistry", [](auto&) {
            MapProgId(orv::com::GuidText(CLSID_StandIn));
            WriteFileBytes(registry::FilePath(), FileBytes(registry::FilePath()).substr(0, 30));
        }, &IID_IUnknown, REGDB_E_READREGDB}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

LONG SquareOf3ByProgId() {
    ComPtr<ITestObject> object;
    if (FAILED(orv::com::CreateInstanceByProgId(ProgID_StandIn, CLSCTX_INPROC_SERVER,
                                                IID_ITestObject, object.put_void())))
        return 0;
    LONG result = 0;
    object->Square(3, &result);
    return result;
}

class CreationByProgIdOverTime : public ::testing::Test {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_F(CreationByProgIdOverTime, SeesTheRegistryChangeAtTheNextCall) {
    orv::testing::StandIn positive(u"OrvTest.Unused", CLSID_StandIn, &CreatePositive);
    orv::testing::StandIn negative(u"OrvTest.AlsoUnused", CLSID_OtherStandIn, &CreateNegative);
    MapProgId(orv::com::GuidText(CLSID_StandIn));
    EXPECT_EQ(SquareOf3ByProgId(), 9);
    MapProgId(orv::com::GuidText(CLSID_OtherStandIn));
    EXPECT_EQ(SquareOf3ByProgId(), -9);
    registry::RemoveTrees({ProgID_StandIn});
    EXPECT_EQ(SquareOf3ByProgId(), 0);
}

TEST_F(CreationByProgIdOverTime, SeesTheThreadsOpenUpdate) {
    orv::testing::StandIn positive(u"OrvTest.Unused", CLSID_StandIn, &CreatePositive);
    registry::Transaction update;
    MapProgId(orv::com::GuidText(CLSID_StandIn));
    EXPECT_EQ(SquareOf3ByProgId(), 9);
}

TEST_F(CreationByProgIdOverTime, RefusesNullArguments) {
    void* out = Garbage;
    EXPECT_EQ(orv::com::CreateInstanceByProgId(nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &out),
              E_INVALIDARG);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(orv::com::CreateInstanceByProgId(ProgID_StandIn, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                               nullptr),
              E_POINTER);
}

} // namespace
