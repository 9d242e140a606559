#include "orvcom/resources.h"
#include "orvcom/text.h"
#include "type_library/orvane_type_library.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

namespace {

using namespace orv;

const void* ModuleAddress() {
    static void* handle = dlopen(TYPELIB_BENCH_MODULE, RTLD_NOW | RTLD_LOCAL);
    static const auto address =
        reinterpret_cast<const void* (*)()>(dlsym(handle, "BenchModuleAddress"));
    return address();
}

// Each string-table lookup of a running module starts here.
void BM_OfModule(benchmark::State& state) {
    const void* address = ModuleAddress();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            com::resources::OfModule(address).Find(com::resources::TypeLib, 1));
}
BENCHMARK(BM_OfModule);

void BM_OfFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(com::resources::OfFile(TYPELIB_BENCH_MODULE));
}
BENCHMARK(BM_OfFile);

void BM_LoadTypeLibFromModule(benchmark::State& state) {
    const std::u16string path = com::Utf8ToUtf16(TYPELIB_BENCH_MODULE);
    for (auto _ : state) {
        com::ComPtr<ITypeLib> library;
        if (LoadTypeLib(path.c_str(), library.put()) != S_OK)
            state.SkipWithError("LoadTypeLib failed");
    }
}
BENCHMARK(BM_LoadTypeLibFromModule);

void BM_WriteImage(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(com::typelib::WriteImage(component::OrvaneTypeLibrary()));
}
BENCHMARK(BM_WriteImage);

void BM_ReadImage(benchmark::State& state) {
    const auto image = com::typelib::WriteImage(component::OrvaneTypeLibrary());
    for (auto _ : state)
        benchmark::DoNotOptimize(com::typelib::ReadImage(image));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_ReadImage);

// The name lookup behind every late-bound call a script makes; the last
// member of the table is the worst case.
void BM_GetIDsOfNames(benchmark::State& state) {
    const auto& info = component::AudioFormatInterfaceTypeInfo();
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"readfromaudiofile")};
    for (auto _ : state) {
        MEMBERID id = 0;
        info->GetIDsOfNames(names, 1, &id);
        benchmark::DoNotOptimize(id);
    }
}
BENCHMARK(BM_GetIDsOfNames);

} // namespace
