// The chooser's load step (captions, every list filled, every bit-rate list
// built through the encoders' answers, the WMA profiles listed) with the real
// encoders and the built-in profiles. Goal: a median under 10 ms, so that the
// wait pointer is hardly seen. Creating the dialog from its stored
// description is measured apart.
#include "chooser/frm_choose_audio_format.h"
#include "orvcom/com_error.h"
#include "outside/create.h"
#include "support/registry_sandbox.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace orv;

// The built providers module in a private registry, for the whole run.
void Registered() {
    static const testing::RegisteredModules modules(testing::RegisteredModules::Providers);
}

com::ComPtr<_CAudioFormat> NoFormats() {
    throw com::ComError(E_NOTIMPL, u"not read here");
}

void CreateDialog(benchmark::State& state) {
    Registered();
    for (auto _ : state) {
        chooser::frmChooseAudioFormat dialog(NoFormats);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(CreateDialog)->Unit(benchmark::kMillisecond);

void LoadStep(benchmark::State& state) {
    Registered();
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<chooser::frmChooseAudioFormat>(NoFormats);
        dialog->SetAllowedFormatTypes(0);
        state.ResumeTiming();
        dialog->Window().Load();
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadStep)->Unit(benchmark::kMillisecond)->Repetitions(9);

} // namespace
