// Connection points of an event source: finding and enumerating the point,
// Advise and Unadvise, and Fire staying safe while sinks connect, disconnect
// and release the source from inside their call.
#include "orvane/orvane.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_object.h"
#include "orvcom/event_connections.h"
#include "ref_count.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using orv::com::ComPtr;
using orv::com::EventConnections;
using orv::com::MakeObject;

// A source with the one outgoing interface of CAudioFormat.
class EventSource final : public orv::com::ComObject<IConnectionPointContainer> {
public:
    explicit EventSource(bool& destroyed) : destroyed_(destroyed) {}
    ~EventSource() override { destroyed_ = true; }

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override {
        return events_.EnumConnectionPoints(ppEnum);
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
        return events_.FindConnectionPoint(riid, ppCP);
    }
    void RaiseEdited(bool edited) {
        VARIANT argument;
        VariantInit(&argument);
        argument.vt = VT_BOOL;
        argument.boolVal = edited ? VARIANT_TRUE : VARIANT_FALSE;
        events_.Fire(DISPID___CAudioFormat_Edited, &argument, 1);
    }

private:
    EventConnections events_{*this, DIID___CAudioFormat};
    bool& destroyed_;
};

struct Call {
    DISPID dispid;
    IID iid;
    LCID lcid;
    WORD flags;
    UINT argumentCount;
    VARTYPE firstType;
    VARIANT_BOOL firstValue;
};

enum Answers { EventInterface = 1, Dispatch = 2 };

// A sink that records its calls and runs a test's action inside Invoke.
class Sink final : public orv::com::ComObject<IDispatch> {
public:
    explicit Sink(int answers = EventInterface | Dispatch) : answers_(answers) {}

    std::vector<Call> calls;
    std::function<void()> duringCall;
    HRESULT status = S_OK;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (riid == DIID___CAudioFormat && (answers_ & EventInterface)) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        if (riid == IID_IDispatch && !(answers_ & Dispatch)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags,
                                     DISPPARAMS* params, VARIANT*, EXCEPINFO* exception,
                                     UINT*) override {
        const VARIANT* first = params->cArgs ? &params->rgvarg[0] : nullptr;
        calls.push_back({dispid, riid, lcid, flags, params->cArgs,
                         first ? first->vt : VARTYPE(VT_EMPTY),
                         first ? first->boolVal : VARIANT_BOOL(0)});
        if (duringCall)
            duringCall();
        if (FAILED(status) && exception) {
            // What a failing sink leaves for its caller to free.
            exception->bstrSource = orv::com::AllocBstr(u"sink");
            exception->bstrDescription = orv::com::AllocBstr(u"sink failed");
            exception->scode = status;
        }
        return status;
    }

private:
    int answers_;
};

class EventConnectionsTest : public ::testing::Test {
public:
    bool destroyed = false;
    ComPtr<EventSource> source = MakeObject<EventSource>(destroyed);

    ComPtr<IConnectionPoint> Point() {
        ComPtr<IConnectionPoint> point;
        EXPECT_EQ(source->FindConnectionPoint(DIID___CAudioFormat, point.put()), S_OK);
        return point;
    }
};

TEST_F(EventConnectionsTest, FindsOnlyTheOutgoingInterface) {
    auto point = Point();
    ASSERT_TRUE(point);
    IID iid{};
    ASSERT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, DIID___CAudioFormat);
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(point->GetConnectionPointContainer(container.put()), S_OK);
    EXPECT_EQ(container.get(), static_cast<IConnectionPointContainer*>(source.get()));

    for (const IID& other : {IID_IDispatch, IID__CAudioFormat, IID_IUnknown}) {
        IConnectionPoint* none = reinterpret_cast<IConnectionPoint*>(0x10);
        EXPECT_EQ(source->FindConnectionPoint(other, &none), CONNECT_E_NOCONNECTION);
        EXPECT_EQ(none, nullptr);
    }
    EXPECT_EQ(source->FindConnectionPoint(DIID___CAudioFormat, nullptr), E_POINTER);
}

TEST_F(EventConnectionsTest, PointCountsItsReferencesOnTheSource) {
    auto point = Point();
    EXPECT_EQ(RefCount(source.get()), 2u);
    ComPtr<IUnknown> pointIdentity;
    ASSERT_EQ(point->QueryInterface(IID_IUnknown, pointIdentity.put_void()), S_OK);
    EXPECT_EQ(RefCount(source.get()), 3u);
    pointIdentity.reset();
    source.reset();
    EXPECT_FALSE(destroyed) << "a held connection point keeps its source";
    point.reset();
    EXPECT_TRUE(destroyed);
}

TEST_F(EventConnectionsTest, EnumeratesTheOnePoint) {
    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(source->EnumConnectionPoints(points.put()), S_OK);
    ComPtr<IConnectionPoint> first;
    ULONG fetched = 0;
    ASSERT_EQ(points->Next(1, first.put(), &fetched), S_OK);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(first.get(), Point().get());

    ComPtr<IEnumConnectionPoints> clone;
    ASSERT_EQ(points->Clone(clone.put()), S_OK);
    IConnectionPoint* more[2] = {};
    EXPECT_EQ(clone->Next(2, more, &fetched), S_FALSE) << "the clone keeps the position";
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(points->Skip(1), S_FALSE);
    ASSERT_EQ(points->Reset(), S_OK);
    EXPECT_EQ(points->Skip(1), S_OK);
    EXPECT_EQ(points->Next(2, more, nullptr), E_POINTER);

    first.reset();
    source.reset();
    EXPECT_FALSE(destroyed) << "the enumerator holds the point, the point holds the source";
    points.reset();
    clone.reset();
    EXPECT_TRUE(destroyed);
}

struct AdviseCase {
    const char* name;
    int answers;
    HRESULT status;
};
void PrintTo(const AdviseCase& advise, std::ostream* out) {
    *out << advise.name;
}

class AdviseTest : public EventConnectionsTest, public ::testing::WithParamInterface<AdviseCase> {};

TEST_P(AdviseTest, AcceptsEventOrDispatchSinks) {
    auto sink = MakeObject<Sink>(GetParam().answers);
    DWORD cookie = 99;
    EXPECT_EQ(Point()->Advise(sink.get(), &cookie), GetParam().status);
    if (GetParam().status == S_OK) {
        EXPECT_NE(cookie, 0u);
        EXPECT_EQ(RefCount(sink.get()), 2u) << "the point holds the sink";
        source->RaiseEdited(true);
        EXPECT_EQ(sink->calls.size(), 1u);
    } else {
        EXPECT_EQ(cookie, 0u);
        EXPECT_EQ(RefCount(sink.get()), 1u) << "a refused sink is not kept";
    }
}

INSTANTIATE_TEST_SUITE_P(Sinks, AdviseTest,
                         ::testing::Values(AdviseCase{"EventInterfaceOnly", EventInterface, S_OK},
                                           AdviseCase{"DispatchOnly", Dispatch, S_OK},
                                           AdviseCase{"Both", EventInterface | Dispatch, S_OK},
                                           AdviseCase{"Neither", 0, CONNECT_E_CANNOTCONNECT}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(EventConnectionsTest, AdviseRefusesNullPointers) {
    auto sink = MakeObject<Sink>();
    DWORD cookie = 5;
    EXPECT_EQ(Point()->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(Point()->Advise(sink.get(), nullptr), E_POINTER);
}

TEST_F(EventConnectionsTest, UnadviseTakesOnlyKnownCookiesAndReleasesTheSink) {
    auto point = Point();
    auto sink = MakeObject<Sink>();
    DWORD first = 0;
    DWORD second = 0;
    ASSERT_EQ(point->Advise(sink.get(), &first), S_OK);
    ASSERT_EQ(point->Advise(sink.get(), &second), S_OK);
    EXPECT_NE(first, second);
    EXPECT_EQ(RefCount(sink.get()), 3u);
    EXPECT_EQ(point->Unadvise(first + second + 100), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(point->Unadvise(0), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(point->Unadvise(first), S_OK);
    EXPECT_EQ(point->Unadvise(first), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(RefCount(sink.get()), 2u);
    source->RaiseEdited(false);
    EXPECT_EQ(sink->calls.size(), 1u) << "only the remaining connection fires";
}

TEST_F(EventConnectionsTest, EnumeratesConnectionsAsASnapshot) {
    auto point = Point();
    auto a = MakeObject<Sink>();
    auto b = MakeObject<Sink>();
    DWORD cookieA = 0;
    DWORD cookieB = 0;
    ASSERT_EQ(point->Advise(a.get(), &cookieA), S_OK);
    ASSERT_EQ(point->Advise(b.get(), &cookieB), S_OK);

    ComPtr<IEnumConnections> connections;
    ASSERT_EQ(point->EnumConnections(connections.put()), S_OK);
    ASSERT_EQ(point->Unadvise(cookieA), S_OK);

    CONNECTDATA data[3] = {};
    ULONG fetched = 0;
    EXPECT_EQ(connections->Next(3, data, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(data[0].dwCookie, cookieA);
    EXPECT_EQ(data[0].pUnk, static_cast<IUnknown*>(a.get()));
    EXPECT_EQ(data[1].dwCookie, cookieB);
    EXPECT_EQ(data[1].pUnk, static_cast<IUnknown*>(b.get()));
    for (ULONG i = 0; i < fetched; ++i)
        data[i].pUnk->Release(); // Next handed out references
    connections.reset();
    EXPECT_EQ(RefCount(a.get()), 1u);
    EXPECT_EQ(RefCount(b.get()), 2u);
}

TEST_F(EventConnectionsTest, FireCallsEverySinkAsAMethodWithItsArguments) {
    auto point = Point();
    std::vector<ComPtr<Sink>> sinks = {MakeObject<Sink>(EventInterface),
                                       MakeObject<Sink>(Dispatch)};
    for (auto& sink : sinks) {
        DWORD cookie = 0;
        ASSERT_EQ(point->Advise(sink.get(), &cookie), S_OK);
    }
    source->RaiseEdited(true);
    source->RaiseEdited(false);
    for (auto& sink : sinks) {
        ASSERT_EQ(sink->calls.size(), 2u);
        for (const Call& call : sink->calls) {
            EXPECT_EQ(call.dispid, 1);
            EXPECT_EQ(call.iid, IID_NULL);
            EXPECT_EQ(call.lcid, LOCALE_USER_DEFAULT);
            EXPECT_EQ(call.flags, DISPATCH_METHOD);
            EXPECT_EQ(call.argumentCount, 1u);
            EXPECT_EQ(call.firstType, VT_BOOL);
        }
        EXPECT_EQ(sink->calls[0].firstValue, VARIANT_TRUE);
        EXPECT_EQ(sink->calls[1].firstValue, VARIANT_FALSE);
    }
}

TEST_F(EventConnectionsTest, DestroyedSourceReleasesItsSinks) {
    auto sink = MakeObject<Sink>();
    DWORD cookie = 0;
    ASSERT_EQ(Point()->Advise(sink.get(), &cookie), S_OK);
    source.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(RefCount(sink.get()), 1u);
}

TEST_F(EventConnectionsTest, SinkHeldOnlyByThePointMayDisconnectItself) {
    auto point = Point();
    auto calls = std::make_shared<int>(0);
    DWORD cookie = 0;
    {
        auto sink = MakeObject<Sink>();
        // Invoke goes on using the sink after this runs.
        sink->duringCall = [raw = point.get(), &cookie, calls] {
            ++*calls;
            EXPECT_EQ(raw->Unadvise(cookie), S_OK);
        };
        ASSERT_EQ(point->Advise(sink.get(), &cookie), S_OK);
    }
    source->RaiseEdited(true);
    source->RaiseEdited(true);
    EXPECT_EQ(*calls, 1);
}

// What sinks do from inside Fire, and the calls each sink must have seen
// after one event and, where the source survives, after a second one.
struct Reentrancy {
    const char* name;
    std::function<void(class ReentrancyTest&)> arrange;
    std::vector<std::size_t> callsAfterFirst;  // sinks a, b, c
    std::vector<std::size_t> callsAfterSecond; // empty: the source is gone
};
void PrintTo(const Reentrancy& c, std::ostream* out) {
    *out << c.name;
}

class ReentrancyTest : public EventConnectionsTest,
                       public ::testing::WithParamInterface<Reentrancy> {
public:
    ComPtr<IConnectionPoint> point = Point();
    ComPtr<Sink> a = MakeObject<Sink>();
    ComPtr<Sink> b = MakeObject<Sink>();
    ComPtr<Sink> c = MakeObject<Sink>(); // not connected at the start
    DWORD cookieA = 0;
    DWORD cookieB = 0;
    DWORD cookieC = 0;

    void Advise(const ComPtr<Sink>& sink, DWORD& cookie) {
        ASSERT_EQ(point->Advise(sink.get(), &cookie), S_OK);
    }
    std::vector<std::size_t> Calls() const {
        return {a->calls.size(), b->calls.size(), c->calls.size()};
    }
};

TEST_P(ReentrancyTest, FireStaysSafe) {
    Advise(a, cookieA);
    Advise(b, cookieB);
    GetParam().arrange(*this);
    EventSource* raw = source.get();
    // Only the test's pointer and the point hold the source from here on.
    raw->RaiseEdited(true);
    EXPECT_EQ(Calls(), GetParam().callsAfterFirst);
    if (GetParam().callsAfterSecond.empty()) {
        EXPECT_TRUE(destroyed);
        return;
    }
    ASSERT_FALSE(destroyed);
    raw->RaiseEdited(false);
    EXPECT_EQ(Calls(), GetParam().callsAfterSecond);
}

using Sizes = std::vector<std::size_t>;

// An action for the first call only; later calls do nothing.
std::function<void()> Once(std::function<void()> action) {
    return [action = std::move(action), done = std::make_shared<bool>(false)] {
        if (!std::exchange(*done, true))
            action();
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReentrancyTest,
    ::testing::Values(
        Reentrancy{"SinkUnadvisesItself",
                   [](ReentrancyTest& f) {
                       f.a->duringCall =
                           Once([&] { EXPECT_EQ(f.point->Unadvise(f.cookieA), S_OK); });
                   },
                   Sizes{1, 1, 0}, Sizes{1, 2, 0}},
        Reentrancy{"SinkUnadvisesALaterSink",
                   [](ReentrancyTest& f) {
                       f.a->duringCall =
                           Once([&] { EXPECT_EQ(f.point->Unadvise(f.cookieB), S_OK); });
                   },
                   Sizes{1, 0, 0}, Sizes{2, 0, 0}},
        Reentrancy{"SinkUnadvisesAnEarlierSink",
                   [](ReentrancyTest& f) {
                       f.b->duringCall =
                           Once([&] { EXPECT_EQ(f.point->Unadvise(f.cookieA), S_OK); });
                   },
                   Sizes{1, 1, 0}, Sizes{1, 2, 0}},
        Reentrancy{
            "SinkAdvisesANewSink",
            [](ReentrancyTest& f) { f.a->duringCall = Once([&] { f.Advise(f.c, f.cookieC); }); },
            Sizes{1, 1, 0}, Sizes{2, 2, 1}},
        Reentrancy{"SinkReleasesTheSource",
                   [](ReentrancyTest& f) {
                       f.a->duringCall = [&] {
                           f.point.reset();
                           f.source.reset();
                       };
                   },
                   Sizes{1, 1, 0}, Sizes{}},
        Reentrancy{"SinkFails", [](ReentrancyTest& f) { f.a->status = DISP_E_EXCEPTION; },
                   Sizes{1, 1, 0}, Sizes{2, 2, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
