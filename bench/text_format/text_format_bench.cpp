// The description line and the Serialisation text of CAudioFormat, read and
// written through _CAudioFormat as a host calls them, side by side with the
// caps text of the equivalent audio format (16-bit little-endian PCM, 44,100
// Hz, stereo) in the media framework that most Linux desktops carry, and with
// the text service calls that the contract asks of each: the part of the cost
// that no implementation of the object can leave out. The ratios of one run
// follow the table.
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/runtime.h"
#include "outside/text_services.h"
#include "support/registry_sandbox.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <gst/gst.h>
#include <map>
#include <string>

namespace {

using orv::com::Bstr;
using orv::com::ComPtr;

constexpr const char16_t* WavText = u"FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1";
constexpr const char* CapsText =
    "audio/x-raw, format=(string)S16LE, layout=(string)interleaved, rate=(int)44100, "
    "channels=(int)2";

// A new object as a host has it: created by ProgID, holding the format of WavText.
ComPtr<_CAudioFormat> WavFormat() {
    static const orv::testing::RegisteredModules modules(
        orv::testing::RegisteredModules::LibraryAndProviders);
    return orv::testing::CreateAudioFormat();
}

ComPtr<ITextServices> TextService() {
    ComPtr<ITextServices> texts;
    CLSID clsid{};
    orv::com::ThrowIfFailed(CLSIDFromProgID(ProgID_TextServices, &clsid));
    orv::com::ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER,
                                             IID_ITextServices, texts.put_void()));
    return texts;
}

// A text property read as a host reads it, the string freed each time.
void ReadText(benchmark::State& state, HRESULT (STDMETHODCALLTYPE _CAudioFormat::*read)(BSTR*)) {
    const auto format = WavFormat();
    for (auto _ : state) {
        Bstr text;
        if (FAILED(((*format).*read)(text.put())))
            state.SkipWithError("the read failed");
        benchmark::DoNotOptimize(text.get());
    }
}

void SerialisationWrite(benchmark::State& state) {
    const auto format = WavFormat();
    const Bstr text(WavText);
    for (auto _ : state)
        if (FAILED(format->put_Serialisation(text.get())))
            state.SkipWithError("Serialisation write failed");
}

// The four SetKeyValue calls of reading WavText, the arguments made beforehand.
void ServiceCallsOfRead(benchmark::State& state) {
    WavFormat();
    const auto texts = TextService();
    Bstr keys[] = {Bstr(u"FormatType"), Bstr(u"SampleRate"), Bstr(u"Channels"),
                   Bstr(u"WAVFormatTag")};
    Bstr values[] = {Bstr(u"WAV"), Bstr(u"44100"), Bstr(u"2"), Bstr(u"1")};
    Bstr joiner(u"=");
    Bstr separator(u" ");
    LONG option = 0;
    for (auto _ : state) {
        Bstr text;
        for (int i = 0; i < 4; ++i) {
            Bstr next;
            texts->SetKeyValue(text.ref(), keys[i].ref(), values[i].ref(), joiner.ref(), &option,
                               separator.ref(), next.put());
            text = std::move(next);
        }
        benchmark::DoNotOptimize(text.get());
    }
}

// The eight ReadToken calls of writing WavText: for each key the joiner
// after it, then its value.
void ServiceCallsOfWrite(benchmark::State& state) {
    WavFormat();
    const auto texts = TextService();
    Bstr text(WavText);
    Bstr joiner(u"=");
    Bstr separator(u" ");
    const LONG keyStarts[] = {1, 16, 33, 44};
    for (auto _ : state) {
        for (const LONG keyStart : keyStarts) {
            LONG start = keyStart;
            LONG found = 0;
            LONG option1 = -1;
            LONG option2 = -1;
            Bstr key;
            texts->ReadToken(text.ref(), &start, joiner.ref(), &found, &option1, &option2,
                             key.put());
            start = found + 1;
            Bstr value;
            texts->ReadToken(text.ref(), &start, separator.ref(), &found, &option1, &option2,
                             value.put());
            benchmark::DoNotOptimize(value.get());
        }
    }
}

void CapsToString(benchmark::State& state) {
    GstCaps* caps = gst_caps_from_string(CapsText);
    for (auto _ : state) {
        gchar* text = gst_caps_to_string(caps);
        benchmark::DoNotOptimize(text);
        g_free(text);
    }
    gst_caps_unref(caps);
}

void CapsFromString(benchmark::State& state) {
    for (auto _ : state) {
        GstCaps* caps = gst_caps_from_string(CapsText);
        benchmark::DoNotOptimize(caps);
        gst_caps_unref(caps);
    }
}

BENCHMARK_CAPTURE(ReadText, Description, &_CAudioFormat::get_description);
BENCHMARK_CAPTURE(ReadText, SerialisationRead, &_CAudioFormat::get_Serialisation);
BENCHMARK(SerialisationWrite);
BENCHMARK(ServiceCallsOfRead);
BENCHMARK(ServiceCallsOfWrite);
BENCHMARK(CapsToString);
BENCHMARK(CapsFromString);

// The console table, and the time of each benchmark (its median when the
// run repeats them) for the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration ? !times_.contains(run.run_name.function_name)
                                                   : run.aggregate_name == "median"))
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void PrintRatios() const {
        const auto ratio = [&](const char* name, const char* of, const char* against) {
            if (times_.contains(of) && times_.contains(against))
                std::printf("%-48s %5.2f\n", name, times_.at(of) / times_.at(against));
        };
        std::printf("\nratios of this run:\n");
        ratio("Serialisation read / gst_caps_to_string", "ReadText/SerialisationRead",
              "CapsToString");
        ratio("Serialisation write / gst_caps_from_string", "SerialisationWrite", "CapsFromString");
        ratio("its SetKeyValue calls alone / gst_caps_to_string", "ServiceCallsOfRead",
              "CapsToString");
        ratio("its ReadToken calls alone / gst_caps_from_string", "ServiceCallsOfWrite",
              "CapsFromString");
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    // The sample rate's digit grouping, as under English (United States).
    setenv("LC_NUMERIC", "en_US.UTF-8", 1);
    gst_init(&argc, &argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
