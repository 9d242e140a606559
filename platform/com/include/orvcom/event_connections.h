// The connection point of an event source with one outgoing dispatch
// interface. The source object derives from IConnectionPointContainer, owns an
// EventConnections member and forwards FindConnectionPoint and
// EnumConnectionPoints to it. The connection point counts its references on
// the owner, so it never outlives the owner and makes no reference cycle.
// Like its owner, it is apartment-threaded: every call but IUnknown's from a
// thread other than the one that constructed it fails with
// RPC_E_WRONG_THREAD and changes nothing.
#pragma once

#include "orvcom/com.h"
#include "orvcom/types.h"

#include <memory>

namespace orv::com {

class ORV_API EventConnections {
public:
    // eventIid names the outgoing interface: a dispatch interface, or one
    // derived from IDispatch, since events are delivered through Invoke.
    EventConnections(IConnectionPointContainer& owner, REFIID eventIid);
    ~EventConnections();
    EventConnections(const EventConnections&) = delete;
    EventConnections& operator=(const EventConnections&) = delete;

    // CONNECT_E_NOCONNECTION for any interface but the outgoing one.
    [[nodiscard]] HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP);
    [[nodiscard]] HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum);

    // Calls Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD) on
    // each sink connected when the call starts and still connected when its
    // turn comes; sinks connected meanwhile wait for the next event, and sink
    // failures are ignored. Sinks may connect, disconnect and release the
    // source from inside their call: Fire holds a reference to each sink and
    // to the owner while it runs. The owner must therefore still be counted
    // (hold at least one reference; never fire from its destructor), and
    // after Fire returns it may be gone if a sink released it.
    void Fire(DISPID dispid, VARIANT* argsInReverseOrder, UINT count);

private:
    class Point;
    std::unique_ptr<Point> point_;
};

} // namespace orv::com
