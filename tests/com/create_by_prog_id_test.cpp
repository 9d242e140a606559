// CreateInstanceByProgId, the one-lookup creation the library uses for its
// outside components: in every situation a creation by ProgID meets, it
// answers as CLSIDFromProgID followed by CoCreateInstance does (status, a
// null pointer on failure, the same error information), and it sees a
// change of the registry at its next call.
#include "orvcom/class_factory.h"
#include "orvcom/create_by_prog_id.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "registry_file.h"
#include "support/error_description.h"
#include "support/registry_sandbox.h"
#include "test_server.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

namespace registry = orv::com::registry;
using orv::com::ComPtr;

// {5B0E41C2-7D3A-4A8E-9C61-2F4B8D7E6A35}
constexpr CLSID CLSID_Probe = {
    0x5B0E41C2, 0x7D3A, 0x4A8E, {0x9C, 0x61, 0x2F, 0x4B, 0x8D, 0x7E, 0x6A, 0x35}};
// {5B0E41C2-7D3A-4A8E-9C61-2F4B8D7E6A36}
constexpr CLSID CLSID_OtherProbe = {
    0x5B0E41C2, 0x7D3A, 0x4A8E, {0x9C, 0x61, 0x2F, 0x4B, 0x8D, 0x7E, 0x6A, 0x36}};
constexpr const char16_t* ProgID_Probe = u"OrvTest.Probe";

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

void* const Garbage = reinterpret_cast<void*>(0x10);

struct Answer {
    HRESULT status;
    bool cleared; // the out pointer null on failure, set on success
    std::string description;
};

Answer InOneStep(const char16_t* progId, REFIID iid) {
    void* out = Garbage;
    const HRESULT status =
        orv::com::CreateInstanceByProgId(progId, CLSCTX_INPROC_SERVER, iid, &out);
    const std::string description = FAILED(status) ? orv::testing::LastErrorDescription() : "";
    if (SUCCEEDED(status))
        static_cast<IUnknown*>(out)->Release();
    return {status, SUCCEEDED(status) ? out != nullptr && out != Garbage : out == nullptr,
            description};
}

Answer InTwoCalls(const char16_t* progId, REFIID iid) {
    CLSID clsid{};
    void* out = Garbage;
    HRESULT status = CLSIDFromProgID(progId, &clsid);
    if (FAILED(status))
        out = nullptr;
    else
        status = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, &out);
    const std::string description = FAILED(status) ? orv::testing::LastErrorDescription() : "";
    if (SUCCEEDED(status))
        static_cast<IUnknown*>(out)->Release();
    return {status, SUCCEEDED(status) ? out != nullptr && out != Garbage : out == nullptr,
            description};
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
    registry::Write({{std::u16string(ProgID_Probe) + u"\\CLSID", u"", clsid}});
}

void RegisterProbeAt(const std::string& module) {
    registry::Write(orv::com::ServerClassValues({CLSID_Probe, ProgID_Probe, u"Probe"}, module));
}

void ServeProgIdFromTheTestServer() {
    registry::Write(orv::com::ServerClassValues({CLSID_TestObject, ProgID_Probe, u"Test object"},
                                                ORV_TEST_SERVER_PATH));
}

void Standing(std::optional<orv::testing::StandIn>& standIn, orv::com::InstanceCreator create) {
    standIn.emplace(ProgID_Probe, CLSID_Probe, create);
}

class CreationByProgId : public ::testing::TestWithParam<Situation> {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_P(CreationByProgId, AnswersAsTheTwoCallsDo) {
    const Situation& situation = GetParam();
    std::optional<orv::testing::StandIn> standIn;
    situation.prepare(standIn);
    const Answer oneStep = InOneStep(ProgID_Probe, *situation.iid);
    const Answer twoCalls = InTwoCalls(ProgID_Probe, *situation.iid);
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
        Situation{"ClassWithoutServer", [](auto&) { MapProgId(orv::com::GuidText(CLSID_Probe)); }, &IID_IUnknown, REGDB_E_CLASSNOTREG},
        Situation{"MissingModule", [](auto&) { RegisterProbeAt("/no/such/module.so"); }, &IID_IUnknown, CO_E_DLLNOTFOUND},
        Situation{"RelativeModulePath", [](auto&) { RegisterProbeAt("module.so"); }, &IID_IUnknown, CO_E_DLLNOTFOUND},
        Situation{"ModuleWithoutExports", [](auto&) { RegisterProbeAt(ORV_TEST_NO_EXPORTS_PATH); }, &IID_IUnknown, CO_E_ERRORINDLL},
        Situation{"CreatorFails", [](auto& s) { Standing(s, &CreateNothing); }, &IID_IUnknown, E_OUTOFMEMORY},
        Situation{"InterfaceNotImplemented", [](auto& s) { Standing(s, &CreatePositive); }, &IID_IDispatch, E_NOINTERFACE},
        Situation{"CorruptRegistry", [](auto&) {
            MapProgId(orv::com::GuidText(CLSID_Probe));
            PutFileBytes(registry::FilePath(), FileBytes(registry::FilePath()).substr(0, 30));
        }, &IID_IUnknown, REGDB_E_READREGDB}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

LONG SquareOf3ByProgId() {
    ComPtr<ITestObject> object;
    if (FAILED(orv::com::CreateInstanceByProgId(ProgID_Probe, CLSCTX_INPROC_SERVER, IID_ITestObject,
                                                object.put_void())))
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
    orv::testing::StandIn positive(u"OrvTest.Unused", CLSID_Probe, &CreatePositive);
    orv::testing::StandIn negative(u"OrvTest.AlsoUnused", CLSID_OtherProbe, &CreateNegative);
    MapProgId(orv::com::GuidText(CLSID_Probe));
    EXPECT_EQ(SquareOf3ByProgId(), 9);
    MapProgId(orv::com::GuidText(CLSID_OtherProbe));
    EXPECT_EQ(SquareOf3ByProgId(), -9);
    registry::RemoveTrees({ProgID_Probe});
    EXPECT_EQ(SquareOf3ByProgId(), 0);
}

TEST_F(CreationByProgIdOverTime, SeesTheThreadsOpenUpdate) {
    orv::testing::StandIn positive(u"OrvTest.Unused", CLSID_Probe, &CreatePositive);
    registry::Transaction update;
    MapProgId(orv::com::GuidText(CLSID_Probe));
    EXPECT_EQ(SquareOf3ByProgId(), 9);
}

TEST_F(CreationByProgIdOverTime, RefusesNullArguments) {
    void* out = Garbage;
    EXPECT_EQ(orv::com::CreateInstanceByProgId(nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &out),
              E_INVALIDARG);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(
        orv::com::CreateInstanceByProgId(ProgID_Probe, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr),
        E_POINTER);
}

} // namespace
