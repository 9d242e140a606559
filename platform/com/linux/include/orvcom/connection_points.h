// Connection points: how a client connects a sink to an object's outgoing
// interface, in the interface and slot order of the component object model.
#pragma once

#include "orvcom/unknown.h"

#ifdef __cplusplus
struct IConnectionPoint;
struct IConnectionPointContainer;
#else
typedef struct IConnectionPoint IConnectionPoint;
typedef struct IConnectionPointContainer IConnectionPointContainer;
#endif

typedef struct CONNECTDATA {
    IUnknown* pUnk;
    DWORD dwCookie;
} CONNECTDATA;

// clang-format off
#define ORV_SLOTS_IEnumConnections(SLOT, SLOT0, self)                                              \
    SLOT(self, HRESULT, Next, (ULONG cConnections, CONNECTDATA* rgcd, ULONG* pcFetched))           \
    SLOT(self, HRESULT, Skip, (ULONG cConnections))                                                \
    SLOT0(self, HRESULT, Reset)                                                                    \
    SLOT(self, HRESULT, Clone, (self** ppEnum))
#define ORV_SLOTS_IConnectionPoint(SLOT, SLOT0, self)                                              \
    SLOT(self, HRESULT, GetConnectionInterface, (IID* pIID))                                       \
    SLOT(self, HRESULT, GetConnectionPointContainer, (IConnectionPointContainer** ppCPC))          \
    SLOT(self, HRESULT, Advise, (IUnknown* pUnkSink, DWORD* pdwCookie))                            \
    SLOT(self, HRESULT, Unadvise, (DWORD dwCookie))                                                \
    SLOT(self, HRESULT, EnumConnections, (IEnumConnections** ppEnum))
#define ORV_SLOTS_IEnumConnectionPoints(SLOT, SLOT0, self)                                         \
    SLOT(self, HRESULT, Next, (ULONG cConnections, IConnectionPoint** ppCP, ULONG* pcFetched))     \
    SLOT(self, HRESULT, Skip, (ULONG cConnections))                                                \
    SLOT0(self, HRESULT, Reset)                                                                    \
    SLOT(self, HRESULT, Clone, (self** ppEnum))
#define ORV_SLOTS_IConnectionPointContainer(SLOT, SLOT0, self)                                     \
    SLOT(self, HRESULT, EnumConnectionPoints, (IEnumConnectionPoints** ppEnum))                    \
    SLOT(self, HRESULT, FindConnectionPoint, (REFIID riid, IConnectionPoint** ppCP))
// clang-format on
ORV_DECLARE_INTERFACE(IEnumConnections)
ORV_DECLARE_INTERFACE(IConnectionPoint)
ORV_DECLARE_INTERFACE(IEnumConnectionPoints)
ORV_DECLARE_INTERFACE(IConnectionPointContainer)

// How a client that holds only the object finds its class and its outgoing
// interface (hosts that connect to events late ask this). IProvideClassInfo2
// extends IProvideClassInfo; listing the first one's slot again gives it the
// same layout in both languages.
#ifdef __cplusplus
struct ITypeInfo;
#else
typedef struct ITypeInfo ITypeInfo;
#endif
enum tagGUIDKIND { GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1 };
// clang-format off
#define ORV_SLOTS_IProvideClassInfo(SLOT, SLOT0, self)                                             \
    SLOT(self, HRESULT, GetClassInfo, (ITypeInfo** ppTI))
#define ORV_SLOTS_IProvideClassInfo2(SLOT, SLOT0, self)                                            \
    ORV_SLOTS_IProvideClassInfo(SLOT, SLOT0, self)                                                 \
    SLOT(self, HRESULT, GetGUID, (DWORD dwGuidKind, GUID* pGUID))
// clang-format on
ORV_DECLARE_INTERFACE(IProvideClassInfo)
ORV_DECLARE_INTERFACE(IProvideClassInfo2)

ORV_C_API const IID IID_IConnectionPointContainer;
ORV_C_API const IID IID_IConnectionPoint;
ORV_C_API const IID IID_IEnumConnections;
ORV_C_API const IID IID_IEnumConnectionPoints;
ORV_C_API const IID IID_IProvideClassInfo;
ORV_C_API const IID IID_IProvideClassInfo2;
