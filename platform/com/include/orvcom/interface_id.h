// Maps an interface type to its identifier, and to the interface it derives
// from, so that generic code can answer QueryInterface for the whole chain.
#pragma once

#include "orvcom/com.h"

namespace orv::com {

template <class I> struct InterfaceTraits;

template <class I> const IID& InterfaceId() {
    return InterfaceTraits<I>::id();
}

// True when riid names I or an interface that I derives from.
template <class I> bool InterfaceMatches(REFIID riid) {
    if (riid == InterfaceTraits<I>::id())
        return true;
    using Base = typename InterfaceTraits<I>::Base;
    if constexpr (requires { InterfaceTraits<Base>::id(); })
        return InterfaceMatches<Base>(riid);
    return false;
}

struct NoBase {};

} // namespace orv::com

#define ORV_INTERFACE(Interface, BaseInterface, iidValue)                                          \
    template <> struct orv::com::InterfaceTraits<Interface> {                                      \
        using Base = BaseInterface;                                                                \
        static const IID& id() { return iidValue; }                                                \
    }

ORV_INTERFACE(IUnknown, orv::com::NoBase, IID_IUnknown);
ORV_INTERFACE(IClassFactory, IUnknown, IID_IClassFactory);
ORV_INTERFACE(IDispatch, IUnknown, IID_IDispatch);
ORV_INTERFACE(IConnectionPointContainer, IUnknown, IID_IConnectionPointContainer);
ORV_INTERFACE(IConnectionPoint, IUnknown, IID_IConnectionPoint);
ORV_INTERFACE(IEnumConnections, IUnknown, IID_IEnumConnections);
ORV_INTERFACE(IEnumConnectionPoints, IUnknown, IID_IEnumConnectionPoints);
ORV_INTERFACE(IProvideClassInfo, IUnknown, IID_IProvideClassInfo);
ORV_INTERFACE(IProvideClassInfo2, IProvideClassInfo, IID_IProvideClassInfo2);
ORV_INTERFACE(IErrorInfo, IUnknown, IID_IErrorInfo);
ORV_INTERFACE(ICreateErrorInfo, IUnknown, IID_ICreateErrorInfo);
ORV_INTERFACE(ISupportErrorInfo, IUnknown, IID_ISupportErrorInfo);
