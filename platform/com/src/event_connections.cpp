// A connection point and its container's part, following the documented
// IConnectionPoint and IConnectionPointContainer contracts: Advise takes a
// sink that answers QueryInterface for the outgoing interface (or, as
// automation clients expect, for IDispatch), gives a nonzero cookie and
// holds the sink until Unadvise; unknown cookies give CONNECT_E_NOCONNECTION;
// the enumerators are snapshots.
#include "orvcom/event_connections.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/owning_thread.h"
#include "orvcom/variant_owner.h"
#include "snapshot_enumerator.h"

#include <algorithm>
#include <new>
#include <vector>

namespace orv::com {

namespace {

struct Connection {
    DWORD cookie;
    ComPtr<IDispatch> sink;
};

CONNECTDATA HandOut(const Connection& connection) {
    IUnknown* sink = connection.sink.get();
    sink->AddRef();
    return {sink, connection.cookie};
}

IConnectionPoint* HandOut(const ComPtr<IConnectionPoint>& point) {
    IConnectionPoint* result = nullptr;
    point.copyTo(&result);
    return result;
}

using ConnectionEnumerator =
    SnapshotEnumerator<IEnumConnections, CONNECTDATA, Connection, &HandOut>;
using PointEnumerator = SnapshotEnumerator<IEnumConnectionPoints, IConnectionPoint*,
                                           ComPtr<IConnectionPoint>, &HandOut>;

template <class Enumerator, class Enum, class Held>
[[nodiscard]] HRESULT MakeEnumerator(std::vector<Held> items, Enum** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    try {
        auto shared = std::make_shared<const std::vector<Held>>(std::move(items));
        *out = MakeObject<Enumerator>(std::move(shared)).detach();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// What a sink may leave in the exception record is freed unread.
void DiscardException(EXCEPINFO& exception) {
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
}

} // namespace

class EventConnections::Point final : public IConnectionPoint {
public:
    Point(IConnectionPointContainer& owner, REFIID eventIid) : owner_(owner), eventIid_(eventIid) {}

    REFIID eventIid() const { return eventIid_; }
    const OwningThread& thread() const { return thread_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IConnectionPoint)
            return E_NOINTERFACE;
        *ppv = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return owner_.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner_.Release(); }

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* pIID) override {
        if (!pIID)
            return E_POINTER;
        *pIID = IID{};
        if (const HRESULT wrongThread = thread_.status(); FAILED(wrongThread))
            return wrongThread;
        *pIID = eventIid_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override {
        if (!ppCPC)
            return E_POINTER;
        *ppCPC = nullptr;
        if (const HRESULT wrongThread = thread_.status(); FAILED(wrongThread))
            return wrongThread;
        owner_.AddRef();
        *ppCPC = &owner_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override {
        if (!pdwCookie)
            return E_POINTER;
        *pdwCookie = 0;
        if (const HRESULT wrongThread = thread_.status(); FAILED(wrongThread))
            return wrongThread;
        if (!pUnkSink)
            return E_POINTER;
        ComPtr<IDispatch> sink;
        if (FAILED(pUnkSink->QueryInterface(eventIid_, sink.put_void())) || !sink) {
            if (FAILED(pUnkSink->QueryInterface(IID_IDispatch, sink.put_void())) || !sink)
                return CONNECT_E_CANNOTCONNECT;
        }
        try {
            // Zero is never a cookie, even after the counter wraps.
            if (++lastCookie_ == 0)
                ++lastCookie_;
            connections_.push_back({lastCookie_, std::move(sink)});
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        *pdwCookie = lastCookie_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD dwCookie) override {
        if (const HRESULT wrongThread = thread_.status(); FAILED(wrongThread))
            return wrongThread;
        const auto found = Find(dwCookie);
        if (found == connections_.end())
            return CONNECT_E_NOCONNECTION;
        // Erased first: releasing the sink may call back into this point.
        ComPtr<IDispatch> released = std::move(found->sink);
        connections_.erase(found);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** ppEnum) override {
        if (const HRESULT wrongThread = thread_.status(); FAILED(wrongThread))
            return ppEnum ? (*ppEnum = nullptr, wrongThread) : E_POINTER;
        return MakeEnumerator<ConnectionEnumerator>(connections_, ppEnum);
    }

    void Fire(DISPID dispid, VARIANT* args, UINT count) {
        // Declared first, released last: a sink may drop the owner's last reference.
        const ComPtr<IConnectionPointContainer> keepOwner(&owner_);
        const std::vector<Connection> snapshot = connections_;
        for (const Connection& connection : snapshot) {
            if (Find(connection.cookie) == connections_.end())
                continue;
            DISPPARAMS params{args, nullptr, count, 0};
            Variant result;
            EXCEPINFO exception{};
            UINT argumentError = 0;
            connection.sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                    result.put(), &exception, &argumentError);
            DiscardException(exception);
        }
    }

private:
    std::vector<Connection>::iterator Find(DWORD cookie) {
        return std::find_if(connections_.begin(), connections_.end(),
                            [&](const Connection& c) { return c.cookie == cookie; });
    }

    IConnectionPointContainer& owner_;
    const IID eventIid_;
    const OwningThread thread_;
    std::vector<Connection> connections_;
    DWORD lastCookie_ = 0;
};

EventConnections::EventConnections(IConnectionPointContainer& owner, REFIID eventIid)
    : point_(std::make_unique<Point>(owner, eventIid)) {}

EventConnections::~EventConnections() = default;

HRESULT EventConnections::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
    if (!ppCP)
        return E_POINTER;
    *ppCP = nullptr;
    if (const HRESULT wrongThread = point_->thread().status(); FAILED(wrongThread))
        return wrongThread;
    if (riid != point_->eventIid())
        return CONNECT_E_NOCONNECTION;
    point_->AddRef();
    *ppCP = point_.get();
    return S_OK;
}

HRESULT EventConnections::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
    if (const HRESULT wrongThread = point_->thread().status(); FAILED(wrongThread))
        return ppEnum ? (*ppEnum = nullptr, wrongThread) : E_POINTER;
    return MakeEnumerator<PointEnumerator>(
        std::vector<ComPtr<IConnectionPoint>>{ComPtr<IConnectionPoint>(point_.get())}, ppEnum);
}

void EventConnections::Fire(DISPID dispid, VARIANT* argsInReverseOrder, UINT count) {
    // Nothing of this object may be touched once the point's Fire returns.
    point_->Fire(dispid, argsInReverseOrder, count);
}

} // namespace orv::com
