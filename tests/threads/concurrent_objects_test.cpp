// Sixteen threads, each an apartment of its own with its own service
// objects, create CAudioFormat objects from a cold start (the first
// activation, module loading and service creation all happen at once) and
// use every member that reaches the providers: Serialisation both ways,
// description, BytesPerSecond, ReadFromAudioFile on the fixtures, Copy,
// Merge and events. Every thread must see exactly what one thread alone
// sees afterwards, and the ThreadSanitizer build must stay silent.
#include "fixtures/audio_fixtures.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_object.h"
#include "orvcom/connection_points.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "support/edited_events.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>
#include <latch>
#include <optional>
#include <thread>
#include <vector>

namespace {

using orv::com::Bstr;
using orv::com::ComPtr;

constexpr int Threads = 16;
constexpr int RoundsEach = 12;

// One format text per kind of provider question.
const std::vector<std::u16string> Texts = {
    u"FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=17",
    u"FormatType=MP3 SampleRate=44100 Channels=2 BitRate=192",
    u"FormatType=OGG SampleRate=48000 Channels=2 BitRate=160",
    u"FormatType=MP2 SampleRate=32000 Channels=1 BitRate=96",
    u"FormatType=WMA WMAProfile=5",
};

// Everything one round observes, as text, in a fixed order.
using Observations = std::vector<std::string>;

void Note(Observations& out, HRESULT status, const std::string& what) {
    out.push_back(what + (FAILED(status) ? " failed " + std::to_string(status) : ""));
}

std::string Text(_CAudioFormat& f, HRESULT (STDMETHODCALLTYPE _CAudioFormat::*get)(BSTR*)) {
    Bstr text;
    const HRESULT status = (f.*get)(text.put());
    return SUCCEEDED(status) ? orv::com::Utf16ToUtf8(text.view())
                             : "failed " + std::to_string(status);
}

std::string Bytes(_CAudioFormat& f) {
    LONG bytes = -1;
    const HRESULT status = f.get_BytesPerSecond(&bytes);
    return SUCCEEDED(status) ? std::to_string(bytes) : "failed " + std::to_string(status);
}

void Describe(Observations& out, _CAudioFormat& f) {
    out.push_back(Text(f, &_CAudioFormat::get_Serialisation));
    out.push_back(Text(f, &_CAudioFormat::get_description));
    out.push_back(Bytes(f));
}

// One round on the calling thread: the text and the file chosen by round.
Observations Round(int round, const std::vector<std::u16string>& files) {
    Observations out;
    const auto format = orv::testing::CreateAudioFormat();
    std::optional<orv::testing::EditedEvents> edited;
    try {
        edited.emplace(*format);
    } catch (const std::runtime_error&) {
        out.push_back("advise failed");
    }

    const std::u16string& text = Texts[round % Texts.size()];
    Note(out, format->put_Serialisation(Bstr(text).get()), "serialisation");
    Describe(out, *format);

    VARIANT_BOOL read = VARIANT_FALSE;
    const std::u16string& file = files[round % files.size()];
    Note(out, format->ReadFromAudioFile(Bstr(file).get(), &read), "read");
    out.push_back(read == VARIANT_TRUE ? "read true" : "read false");
    Describe(out, *format);

    _CAudioFormat* copied = nullptr;
    Note(out, format->Copy(&copied), "copy");
    const auto copy = ComPtr<_CAudioFormat>::attach(copied);
    if (copy) {
        Describe(out, *copy);
        Note(out, copy->put_Serialisation(Bstr(Texts[(round + 1) % Texts.size()]).get()),
             "copy serialisation");
        Note(out, format->Merge(copy.get()), "merge");
        Describe(out, *format);
    }
    out.push_back("events " + std::to_string(edited ? edited->values().size() : 0));
    return out;
}

std::vector<std::u16string> FixtureFiles() {
    std::vector<std::u16string> files;
    for (const auto& stream : orv::testing::ExpectedStreams())
        files.push_back(
            orv::com::Utf8ToUtf16((orv::testing::FixturesFolder() / stream.file).string()));
    return files;
}

class ConcurrentObjects : public ::testing::Test {
protected:
    void SetUp() override {
        orv::testing::RegisterModule(orv::testing::LibraryPath());
        orv::testing::RegisterModule(orv::testing::ProvidersPath());
    }
    orv::testing::RegistrySandbox sandbox;
};

TEST_F(ConcurrentObjects, EveryThreadSeesWhatOneThreadAloneSees) {
    const std::vector<std::u16string> files = FixtureFiles();
    ASSERT_GT(files.size(), Texts.size());

    // seen[thread][round], filled by the threads from a cold start.
    std::vector<std::vector<Observations>> seen(Threads);
    std::latch start(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
            start.arrive_and_wait();
            for (int r = 0; r < RoundsEach; ++r)
                seen[t].push_back(Round(t + r, files));
            CoUninitialize();
        });
    for (auto& thread : threads)
        thread.join();

    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    for (int t = 0; t < Threads; ++t)
        for (int r = 0; r < RoundsEach; ++r)
            EXPECT_EQ(seen[t][r], Round(t + r, files)) << "thread " << t << ", round " << r;
    CoUninitialize();
}

} // namespace
