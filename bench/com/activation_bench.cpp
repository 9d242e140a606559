// What creating an object by ProgID costs as the registry grows: every
// creation reads the registry file, so its size is the variable.
#include "orvcom/class_factory.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "support/registry_sandbox.h"
#include "test_server.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using orv::com::ComPtr;

class Probe final : public orv::com::ComObject<ITestObject> {
public:
    HRESULT STDMETHODCALLTYPE Square(LONG value, LONG* result) override {
        *result = value * value;
        return S_OK;
    }
};

// Registers classes other than the one created, as installed servers would.
void FillRegistry(int classes) {
    std::vector<orv::com::registry::Value> values;
    for (int i = 0; i < classes; ++i) {
        CLSID clsid = CLSID_TestObject;
        clsid.Data2 = static_cast<std::uint16_t>(i + 1);
        const std::string progId = "Bench.Class" + std::to_string(i);
        const std::u16string progIdText(progId.begin(), progId.end());
        auto more = orv::testing::ClassRegistrationValues(clsid, progIdText.c_str(), u"Bench class",
                                                          "/usr/lib/orvane/bench-" +
                                                              std::to_string(i) + ".so");
        values.insert(values.end(), more.begin(), more.end());
    }
    orv::com::registry::Write(values);
}

void CreateByProgId(benchmark::State& state) {
    CLSID clsid{};
    for (auto _ : state) {
        ComPtr<ITestObject> object;
        if (FAILED(CLSIDFromProgID(ProgID_TestObject, &clsid)) ||
            FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ITestObject,
                                    object.put_void()))) {
            state.SkipWithError("creation failed");
            break;
        }
        benchmark::DoNotOptimize(object.get());
    }
}

void BM_CreateStandInByProgId(benchmark::State& state) {
    orv::testing::RegistrySandbox sandbox;
    FillRegistry(static_cast<int>(state.range(0)));
    orv::testing::StandIn standIn(ProgID_TestObject, CLSID_TestObject,
                                  &orv::com::CreateInstanceOf<Probe>);
    CreateByProgId(state);
}
BENCHMARK(BM_CreateStandInByProgId)->Arg(0)->Arg(50)->Arg(500);

void BM_CreateFromModuleByProgId(benchmark::State& state) {
    orv::testing::RegistrySandbox sandbox;
    FillRegistry(static_cast<int>(state.range(0)));
    orv::com::registry::Write(orv::testing::ClassRegistrationValues(
        CLSID_TestObject, ProgID_TestObject, u"Test object", ORV_TEST_SERVER_PATH));
    CreateByProgId(state);
}
BENCHMARK(BM_CreateFromModuleByProgId)->Arg(0)->Arg(50)->Arg(500);

void BM_RegistryUpdate(benchmark::State& state) {
    orv::testing::RegistrySandbox sandbox;
    FillRegistry(static_cast<int>(state.range(0)));
    int round = 0;
    for (auto _ : state)
        orv::com::registry::Write(
            {{u"Bench.Update", u"", std::u16string(1, char16_t(u'a' + round++ % 26))}});
}
BENCHMARK(BM_RegistryUpdate)->Arg(0)->Arg(500);

} // namespace
