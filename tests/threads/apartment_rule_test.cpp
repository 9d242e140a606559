// The apartment rule: a CAudioFormat answers only the thread that created it.
// Every call from another thread, through the vtable, IDispatch or the
// connection points, fails with RPC_E_WRONG_THREAD, changes nothing and
// raises no event, however many threads try at once; the creating thread
// goes on as before.
#include "orvcom/bstr_owner.h"
#include "orvcom/connection_points.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "orvcom/type_library.h"
#include "orvcom/variant_owner.h"
#include "support/edited_events.h"
#include "support/registry_sandbox.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using orv::com::Bstr;
using orv::com::ComPtr;

constexpr std::u16string_view Original = u"FormatType=MP3 SampleRate=22050 Channels=1 BitRate=64";

class ApartmentRule : public ::testing::Test {
protected:
    void SetUp() override {
        orv::testing::RegisterModule(orv::testing::LibraryPath());
        orv::testing::RegisterModule(orv::testing::ProvidersPath());
        format_ = orv::testing::CreateAudioFormat();
        ASSERT_EQ(format_->put_Serialisation(Bstr(Original).get()), S_OK);
        ASSERT_EQ(format_->put_WMAPrxFile(Bstr(Profile("first")).get()), S_OK);
        ASSERT_EQ(ProfileFile(), Profile("first"));
        events_.emplace(*format_);
    }

    // A profile file that exists, so that the object keeps its path.
    std::u16string Profile(const std::string& name) {
        const auto path = sandbox_.folder() / (name + ".prx");
        std::ofstream(path) << "<profiles/>";
        return orv::com::Utf8ToUtf16(path.string());
    }

    std::u16string Serialisation() {
        Bstr text;
        EXPECT_EQ(format_->get_Serialisation(text.put()), S_OK);
        return std::u16string(text.view());
    }
    std::u16string ProfileFile() {
        Bstr text;
        EXPECT_EQ(format_->get_WMAPrxFile(text.put()), S_OK);
        return std::u16string(text.view());
    }

    orv::testing::RegistrySandbox sandbox_;
    ComPtr<_CAudioFormat> format_;
    std::optional<orv::testing::EditedEvents> events_;
};

struct Attempt {
    const char* what;
    std::function<HRESULT(_CAudioFormat&)> call;
};

HRESULT InvokeOn(_CAudioFormat& f, DISPID member, WORD flags, VARIANT* argument) {
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{argument, flags == DISPATCH_PROPERTYPUT ? &named : nullptr,
                      argument ? 1u : 0u, flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
    orv::com::Variant result;
    EXCEPINFO exception{};
    return f.Invoke(member, IID_NULL, 0, flags, &params, result.put(), &exception, nullptr);
}

// One call of each kind a host can make, each of which would change the
// object, raise Edited or hand something out on its own thread.
std::vector<Attempt> Attempts(_CAudioFormat& source) {
    return {
        {"put_Serialisation",
         [](_CAudioFormat& f) {
             return f.put_Serialisation(Bstr(u"FormatType=WAV").get());
         }},
        {"put_WMAPrxFile",
         [](_CAudioFormat& f) {
             return f.put_WMAPrxFile(Bstr(u"/elsewhere.prx").get());
         }},
        {"put_SampleRate",
         [](_CAudioFormat& f) {
             return f.put_SampleRate(FQ_48_KHZ);
         }},
        {"put_BitsPerSample",
         [](_CAudioFormat& f) {
             return f.put_BitsPerSample(8);
         }},
        {"put_Edited",
         [](_CAudioFormat& f) {
             return f.put_Edited(VARIANT_TRUE);
         }},
        {"get_Serialisation",
         [](_CAudioFormat& f) {
             Bstr text;
             return f.get_Serialisation(text.put());
         }},
        {"get_BytesPerSecond",
         [](_CAudioFormat& f) {
             LONG bytes = 0;
             return f.get_BytesPerSecond(&bytes);
         }},
        {"Merge",
         [&source](_CAudioFormat& f) {
             return f.Merge(&source);
         }},
        {"Copy",
         [](_CAudioFormat& f) {
             _CAudioFormat* copy = nullptr;
             const HRESULT status = f.Copy(&copy);
             const auto owned = ComPtr<_CAudioFormat>::attach(copy);
             return status;
         }},
        {"ReadFromAudioFile",
         [](_CAudioFormat& f) {
             VARIANT_BOOL read = VARIANT_TRUE;
             return f.ReadFromAudioFile(Bstr(u"/no/such.wav").get(), &read);
         }},
        {"Invoke get description",
         [](_CAudioFormat& f) {
             return InvokeOn(f, DISPID_CAudioFormat_description, DISPATCH_PROPERTYGET, nullptr);
         }},
        {"Invoke put FormatType",
         [](_CAudioFormat& f) {
             VARIANT value;
             VariantInit(&value);
             value.vt = VT_I4;
             value.lVal = ft_OGG;
             return InvokeOn(f, DISPID_CAudioFormat_FormatType, DISPATCH_PROPERTYPUT, &value);
         }},
        {"GetIDsOfNames",
         [](_CAudioFormat& f) {
             Bstr name(u"SampleRate");
             LPOLESTR names[] = {name.get()};
             DISPID id = 0;
             return f.GetIDsOfNames(IID_NULL, names, 1, 0, &id);
         }},
        {"GetTypeInfo",
         [](_CAudioFormat& f) {
             ComPtr<ITypeInfo> info;
             return f.GetTypeInfo(0, 0, info.put());
         }},
        {"GetTypeInfoCount",
         [](_CAudioFormat& f) {
             UINT count = 0;
             return f.GetTypeInfoCount(&count);
         }},
        {"FindConnectionPoint",
         [](_CAudioFormat& f) {
             const auto container = ComPtr<_CAudioFormat>(&f).query<IConnectionPointContainer>();
             ComPtr<IConnectionPoint> point;
             return container->FindConnectionPoint(DIID___CAudioFormat, point.put());
         }},
        {"EnumConnectionPoints",
         [](_CAudioFormat& f) {
             const auto container = ComPtr<_CAudioFormat>(&f).query<IConnectionPointContainer>();
             ComPtr<IEnumConnectionPoints> points;
             return container->EnumConnectionPoints(points.put());
         }},
    };
}

TEST_F(ApartmentRule, AnotherThreadsCallsFailAndChangeNothing) {
    const auto source = orv::testing::CreateAudioFormat();
    ASSERT_EQ(source->put_Serialisation(Bstr(u"FormatType=OGG SampleRate=48000").get()), S_OK);
    const std::u16string before = Serialisation();

    std::thread([&] {
        for (const Attempt& attempt : Attempts(*source))
            EXPECT_EQ(attempt.call(*format_), RPC_E_WRONG_THREAD) << attempt.what;
        // Out parameters come back cleared, as from any failed call.
        BSTR text = reinterpret_cast<BSTR>(format_.get());
        EXPECT_EQ(format_->get_description(&text), RPC_E_WRONG_THREAD);
        EXPECT_EQ(text, nullptr);
        _CAudioFormat* copy = format_.get();
        EXPECT_EQ(format_->Copy(&copy), RPC_E_WRONG_THREAD);
        EXPECT_EQ(copy, nullptr);
        ITypeInfo* info = reinterpret_cast<ITypeInfo*>(format_.get());
        EXPECT_EQ(format_->GetTypeInfo(0, 0, &info), RPC_E_WRONG_THREAD);
        EXPECT_EQ(info, nullptr);
    }).join();

    EXPECT_EQ(Serialisation(), before);
    EXPECT_EQ(ProfileFile(), Profile("first"));
    EXPECT_TRUE(events_->values().empty());

    // The creating thread is unaffected, and its events still arrive.
    for (const Attempt& attempt : Attempts(*source))
        EXPECT_EQ(attempt.call(*format_), S_OK) << attempt.what;
    EXPECT_FALSE(events_->values().empty());
}

// The system hands an ended thread's identifier on to later threads (glibc
// and Windows both do), and none of those may inherit its objects.
TEST_F(ApartmentRule, NoLaterThreadInheritsTheObjectsOfOneThatEnded) {
    ComPtr<_CAudioFormat> orphan;
    ComPtr<IConnectionPoint> point;
    std::thread([&] {
        orphan = orv::testing::CreateAudioFormat();
        ASSERT_EQ(orphan->put_Serialisation(Bstr(Original).get()), S_OK);
        const auto container = orphan.query<IConnectionPointContainer>();
        ASSERT_EQ(container->FindConnectionPoint(DIID___CAudioFormat, point.put()), S_OK);
    }).join();
    ASSERT_TRUE(orphan && point);

    for (int heir = 0; heir < 8; ++heir)
        std::thread([&] {
            EXPECT_EQ(orphan->put_Serialisation(Bstr(u"FormatType=WAV").get()), RPC_E_WRONG_THREAD)
                << "thread " << heir;
            IID iid{};
            EXPECT_EQ(point->GetConnectionInterface(&iid), RPC_E_WRONG_THREAD) << "thread " << heir;
        }).join();
    EXPECT_EQ(orphan->put_Serialisation(Bstr(u"FormatType=WAV").get()), RPC_E_WRONG_THREAD);
}

// A connection point handed out on the creating thread keeps the same rule.
TEST_F(ApartmentRule, TheConnectionPointAnswersOnlyTheCreatingThread) {
    const auto container = format_.query<IConnectionPointContainer>();
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(DIID___CAudioFormat, point.put()), S_OK);
    const auto other = orv::testing::CreateAudioFormat();

    std::thread([&] {
        DWORD cookie = 5;
        EXPECT_EQ(point->Advise(other.get(), &cookie), RPC_E_WRONG_THREAD);
        EXPECT_EQ(cookie, 0u);
        EXPECT_EQ(point->Unadvise(1), RPC_E_WRONG_THREAD);
        IID iid{};
        EXPECT_EQ(point->GetConnectionInterface(&iid), RPC_E_WRONG_THREAD);
        ComPtr<IConnectionPointContainer> back;
        EXPECT_EQ(point->GetConnectionPointContainer(back.put()), RPC_E_WRONG_THREAD);
        ComPtr<IEnumConnections> connections;
        EXPECT_EQ(point->EnumConnections(connections.put()), RPC_E_WRONG_THREAD);
        EXPECT_EQ(connections.get(), nullptr);
    }).join();

    // The host's sink is still connected, and no other was added.
    ComPtr<IEnumConnections> connections;
    ASSERT_EQ(point->EnumConnections(connections.put()), S_OK);
    CONNECTDATA data[2]{};
    ULONG fetched = 0;
    EXPECT_EQ(connections->Next(2, data, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    for (ULONG i = 0; i < fetched; ++i)
        data[i].pUnk->Release();
    ASSERT_EQ(format_->put_SampleRate(FQ_8_KHZ), S_OK);
    EXPECT_EQ(events_->values().size(), 1u);
}

// Threads racing on one object's Serialisation and WMAPrxFile tore values and
// corrupted the heap; now each of their calls is refused whole.
TEST_F(ApartmentRule, RacingThreadsOnOneObjectAreAllRefused) {
    constexpr int Threads = 6;
    constexpr int Rounds = 200;
    const std::u16string before = Serialisation();
    std::vector<std::u16string> files;
    for (int t = 0; t < Threads; ++t)
        files.push_back(Profile("thread" + std::to_string(t)));
    std::latch start(Threads);
    std::vector<int> refused(Threads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            const Bstr text(t % 2 ? u"FormatType=WAV SampleRate=8000 Channels=1"
                                  : u"FormatType=OGG SampleRate=48000 Channels=2 BitRate=160");
            const Bstr file(files[t]);
            start.arrive_and_wait();
            for (int r = 0; r < Rounds; ++r) {
                refused[t] += format_->put_Serialisation(text.get()) == RPC_E_WRONG_THREAD;
                refused[t] += format_->put_WMAPrxFile(file.get()) == RPC_E_WRONG_THREAD;
                Bstr read;
                refused[t] += format_->get_Serialisation(read.put()) == RPC_E_WRONG_THREAD;
            }
        });
    for (auto& thread : threads)
        thread.join();

    for (int t = 0; t < Threads; ++t)
        EXPECT_EQ(refused[t], 3 * Rounds) << "thread " << t;
    EXPECT_EQ(Serialisation(), before);
    EXPECT_EQ(ProfileFile(), Profile("first"));
    EXPECT_TRUE(events_->values().empty());
}

} // namespace
