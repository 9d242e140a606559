// What creating an object by ProgID costs, in the two states a host meets
// the registry in: written a moment ago (right after `orvane register` or an
// installer) and settled (untouched for seconds); and, for the test server
// and an in-process stand-in, as the registry grows.
#include "orvcom/class_factory.h"
#include "orvcom/create_by_prog_id.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "support/registry_sandbox.h"
#include "test_server.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

using orv::com::ComPtr;
namespace registry = orv::com::registry;

class Probe final : public orv::com::ComObject<ITestObject> {
public:
    HRESULT STDMETHODCALLTYPE Square(LONG value, LONG* result) override {
        *result = value * value;
        return S_OK;
    }
};

// Registers classes other than the one created, as installed servers would.
void FillRegistry(int classes) {
    std::vector<registry::Value> values;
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
    registry::Write(values);
}

enum State { JustWritten, Settled };

// Every coarse file time stamp in use (FAT's 2 s included) has moved on by then.
constexpr auto SettleTime = std::chrono::seconds(3);

// A private registry for each content and state, filled once. Settled ones
// are not written again; a just-written one is replaced before each run.
class Registries {
public:
    void Use(const std::string& content, State state, const std::function<void()>& fill) {
        const std::string name = content + (state == Settled ? "/settled" : "/written");
        auto& prepared = prepared_[name];
        if (!prepared) {
            prepared = std::make_unique<orv::testing::RegistrySandbox>();
            fill();
            lastFill_ = std::chrono::steady_clock::now();
        }
        setenv("XDG_DATA_HOME", prepared->folder().c_str(), 1);
        if (state == Settled)
            std::this_thread::sleep_until(lastFill_ + SettleTime);
        else
            registry::Write(
                {{u"Bench.Written", u"", std::u16string(1, char16_t(u'a' + round_++ % 26))}});
    }

private:
    std::map<std::string, std::unique_ptr<orv::testing::RegistrySandbox>> prepared_;
    std::chrono::steady_clock::time_point lastFill_;
    int round_ = 0;
};

Registries& TheRegistries() {
    static Registries registries;
    return registries;
}

template <class Interface>
void CreateByProgId(benchmark::State& state, const char16_t* progId, REFIID iid) {
    CLSID clsid{};
    for (auto _ : state) {
        ComPtr<Interface> object;
        if (FAILED(CLSIDFromProgID(progId, &clsid)) ||
            FAILED(
                CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object.put_void()))) {
            state.SkipWithError("creation failed");
            break;
        }
        benchmark::DoNotOptimize(object.get());
    }
}

// As the library creates its outside components: both lookups in one.
template <class Interface>
void CreateInOneLookup(benchmark::State& state, const char16_t* progId, REFIID iid) {
    for (auto _ : state) {
        ComPtr<Interface> object;
        if (FAILED(orv::com::CreateInstanceByProgId(progId, CLSCTX_INPROC_SERVER, iid,
                                                    object.put_void()))) {
            state.SkipWithError("creation failed");
            break;
        }
        benchmark::DoNotOptimize(object.get());
    }
}

State StateOf(const benchmark::State& state, int argument) {
    return state.range(argument) == 0 ? JustWritten : Settled;
}

// The library and its providers as installed, in a registry of that state.
void UseInstalledModules(const benchmark::State& state) {
    TheRegistries().Use("audio-format", StateOf(state, 0), [] {
        orv::testing::RegisterModule(orv::testing::LibraryPath());
        orv::testing::RegisterModule(orv::testing::ProvidersPath());
    });
}

void BM_CreateAudioFormatByProgId(benchmark::State& state) {
    UseInstalledModules(state);
    CreateByProgId<_CAudioFormat>(state, u"Orvane.CAudioFormat", IID__CAudioFormat);
}
BENCHMARK(BM_CreateAudioFormatByProgId)->ArgName("settled")->Arg(0)->Arg(1);

void BM_CreateAudioFormatInOneLookup(benchmark::State& state) {
    UseInstalledModules(state);
    CreateInOneLookup<_CAudioFormat>(state, u"Orvane.CAudioFormat", IID__CAudioFormat);
}
BENCHMARK(BM_CreateAudioFormatInOneLookup)->ArgName("settled")->Arg(0)->Arg(1);

// The codec component, as the library creates it for each use, and by the
// two calls a host makes.
void BM_CreateCodecInOneLookup(benchmark::State& state) {
    UseInstalledModules(state);
    CreateInOneLookup<IUnknown>(state, u"Orvane.AudioCodecComponent", IID_IUnknown);
}
BENCHMARK(BM_CreateCodecInOneLookup)->ArgName("settled")->Arg(0)->Arg(1);

void BM_CreateCodecByProgId(benchmark::State& state) {
    UseInstalledModules(state);
    CreateByProgId<IUnknown>(state, u"Orvane.AudioCodecComponent", IID_IUnknown);
}
BENCHMARK(BM_CreateCodecByProgId)->ArgName("settled")->Arg(0)->Arg(1);

void BM_CreateFromModuleByProgId(benchmark::State& state) {
    const int classes = static_cast<int>(state.range(0));
    TheRegistries().Use("module-" + std::to_string(classes), StateOf(state, 1), [classes] {
        FillRegistry(classes);
        registry::Write(orv::testing::ClassRegistrationValues(
            CLSID_TestObject, ProgID_TestObject, u"Test object", ORV_TEST_SERVER_PATH));
    });
    CreateByProgId<ITestObject>(state, ProgID_TestObject, IID_ITestObject);
}
BENCHMARK(BM_CreateFromModuleByProgId)
    ->ArgNames({"classes", "settled"})
    ->ArgsProduct({{0, 500}, {0, 1}});

void BM_CreateStandInByProgId(benchmark::State& state) {
    const int classes = static_cast<int>(state.range(0));
    TheRegistries().Use("stand-in-" + std::to_string(classes), StateOf(state, 1), [classes] {
        FillRegistry(classes);
        registry::Write({{std::u16string(ProgID_TestObject) + u"\\CLSID", u"",
                          orv::com::GuidText(CLSID_TestObject)}});
    });
    orv::testing::StandIn standIn(ProgID_TestObject, CLSID_TestObject,
                                  &orv::com::CreateInstanceOf<Probe>);
    CreateByProgId<ITestObject>(state, ProgID_TestObject, IID_ITestObject);
}
BENCHMARK(BM_CreateStandInByProgId)
    ->ArgNames({"classes", "settled"})
    ->ArgsProduct({{0, 500}, {0, 1}});

void BM_RegistryUpdate(benchmark::State& state) {
    const int classes = static_cast<int>(state.range(0));
    TheRegistries().Use("update-" + std::to_string(classes), JustWritten,
                        [classes] { FillRegistry(classes); });
    int round = 0;
    for (auto _ : state)
        registry::Write({{u"Bench.Update", u"", std::u16string(1, char16_t(u'a' + round++ % 26))}});
}
BENCHMARK(BM_RegistryUpdate)->ArgName("classes")->Arg(0)->Arg(500);

} // namespace
