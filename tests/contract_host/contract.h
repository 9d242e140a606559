/* A host's own declarations of the binary contract, written from the
 * published layouts alone: no header of the project is included, so the
 * host proves that the library can be used by anyone who knows only them. */
#ifndef CONTRACT_H
#define CONTRACT_H

#include <stdint.h>
#include <uchar.h>

typedef int32_t HRESULT;
typedef int16_t VARIANT_BOOL;
typedef char16_t OLECHAR;
typedef OLECHAR* BSTR;
typedef int32_t DISPID;

typedef struct {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} GUID;

typedef struct {
    uint16_t vt;
    uint16_t wReserved1, wReserved2, wReserved3;
    union {
        int64_t llVal;
        int32_t lVal;
        int16_t iVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        int32_t scode;
        BSTR bstrVal;
        void* punkVal;
        struct {
            void* a;
            void* b;
        } record;
    } u;
} VARIANT;

typedef struct {
    VARIANT* rgvarg;
    DISPID* rgdispidNamedArgs;
    uint32_t cArgs;
    uint32_t cNamedArgs;
} DISPPARAMS;

typedef struct {
    uint16_t wCode;
    uint16_t wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    uint32_t dwHelpContext;
    void* pvReserved;
    void* pfnDeferredFillIn;
    int32_t scode;
} EXCEPINFO;

enum {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_UNKNOWN = 13,
};

#define DISPATCH_METHOD 1
#define DISPATCH_PROPERTYGET 2
#define DISPATCH_PROPERTYPUT 4
#define DISPID_PROPERTYPUT (-3)
#define DISPID_UNKNOWN (-1)

#define HR(x) ((HRESULT)(uint32_t)(x))
#define S_OK 0
#define S_FALSE 1
#define E_NOINTERFACE HR(0x80004002u)
#define E_POINTER HR(0x80004003u)
#define CLASS_E_CLASSNOTAVAILABLE HR(0x80040111u)
#define CLASS_E_NOAGGREGATION HR(0x80040110u)
#define DISP_E_MEMBERNOTFOUND HR(0x80020003u)
#define DISP_E_PARAMNOTFOUND HR(0x80020004u)
#define DISP_E_TYPEMISMATCH HR(0x80020005u)
#define DISP_E_UNKNOWNNAME HR(0x80020006u)
#define DISP_E_EXCEPTION HR(0x80020009u)
#define DISP_E_BADPARAMCOUNT HR(0x8002000Eu)
#define RUNTIME_ERROR(n) HR(0x800A0000u + (n))

typedef struct IUnknown IUnknown;
typedef struct IUnknownVtbl {
    HRESULT (*QueryInterface)(IUnknown*, const GUID*, void**);
    uint32_t (*AddRef)(IUnknown*);
    uint32_t (*Release)(IUnknown*);
} IUnknownVtbl;
struct IUnknown {
    const IUnknownVtbl* lpVtbl;
};

typedef struct IDispatch IDispatch;
typedef struct IDispatchVtbl {
    HRESULT (*QueryInterface)(IDispatch*, const GUID*, void**);
    uint32_t (*AddRef)(IDispatch*);
    uint32_t (*Release)(IDispatch*);
    HRESULT (*GetTypeInfoCount)(IDispatch*, uint32_t*);
    HRESULT (*GetTypeInfo)(IDispatch*, uint32_t, uint32_t, void**);
    HRESULT (*GetIDsOfNames)(IDispatch*, const GUID*, OLECHAR**, uint32_t, uint32_t, DISPID*);
    // The formatter has no stable form for this declaration.
    // clang-format off
    HRESULT (*Invoke)(IDispatch*, DISPID, const GUID*, uint32_t, uint16_t, DISPPARAMS*, VARIANT*,
                      EXCEPINFO*, uint32_t*);
    // clang-format on
} IDispatchVtbl;
struct IDispatch {
    const IDispatchVtbl* lpVtbl;
};

typedef struct IClassFactory IClassFactory;
typedef struct IClassFactoryVtbl {
    HRESULT (*QueryInterface)(IClassFactory*, const GUID*, void**);
    uint32_t (*AddRef)(IClassFactory*);
    uint32_t (*Release)(IClassFactory*);
    HRESULT (*CreateInstance)(IClassFactory*, IUnknown*, const GUID*, void**);
    HRESULT (*LockServer)(IClassFactory*, int32_t);
} IClassFactoryVtbl;
struct IClassFactory {
    const IClassFactoryVtbl* lpVtbl;
};

typedef struct IConnectionPoint IConnectionPoint;
typedef struct IConnectionPointVtbl {
    HRESULT (*QueryInterface)(IConnectionPoint*, const GUID*, void**);
    uint32_t (*AddRef)(IConnectionPoint*);
    uint32_t (*Release)(IConnectionPoint*);
    HRESULT (*GetConnectionInterface)(IConnectionPoint*, GUID*);
    HRESULT (*GetConnectionPointContainer)(IConnectionPoint*, void**);
    HRESULT (*Advise)(IConnectionPoint*, IUnknown*, uint32_t*);
    HRESULT (*Unadvise)(IConnectionPoint*, uint32_t);
    HRESULT (*EnumConnections)(IConnectionPoint*, void**);
} IConnectionPointVtbl;
struct IConnectionPoint {
    const IConnectionPointVtbl* lpVtbl;
};

typedef struct IConnectionPointContainer IConnectionPointContainer;
typedef struct IConnectionPointContainerVtbl {
    HRESULT (*QueryInterface)(IConnectionPointContainer*, const GUID*, void**);
    uint32_t (*AddRef)(IConnectionPointContainer*);
    uint32_t (*Release)(IConnectionPointContainer*);
    HRESULT (*EnumConnectionPoints)(IConnectionPointContainer*, void**);
    HRESULT (*FindConnectionPoint)(IConnectionPointContainer*, const GUID*, IConnectionPoint**);
} IConnectionPointContainerVtbl;
struct IConnectionPointContainer {
    const IConnectionPointContainerVtbl* lpVtbl;
};

typedef struct IErrorInfo IErrorInfo;
typedef struct IErrorInfoVtbl {
    HRESULT (*QueryInterface)(IErrorInfo*, const GUID*, void**);
    uint32_t (*AddRef)(IErrorInfo*);
    uint32_t (*Release)(IErrorInfo*);
    HRESULT (*GetGUID)(IErrorInfo*, GUID*);
    HRESULT (*GetSource)(IErrorInfo*, BSTR*);
    HRESULT (*GetDescription)(IErrorInfo*, BSTR*);
    HRESULT (*GetHelpFile)(IErrorInfo*, BSTR*);
    HRESULT (*GetHelpContext)(IErrorInfo*, uint32_t*);
} IErrorInfoVtbl;
struct IErrorInfo {
    const IErrorInfoVtbl* lpVtbl;
};

/* _CAudioFormat: IDispatch, then its members in slot order, a read accessor
 * directly before its write accessor. Enumerations are 32-bit. */
typedef struct CAudioFormat CAudioFormat;
typedef struct CAudioFormatVtbl {
    HRESULT (*QueryInterface)(CAudioFormat*, const GUID*, void**);
    uint32_t (*AddRef)(CAudioFormat*);
    uint32_t (*Release)(CAudioFormat*);
    HRESULT (*GetTypeInfoCount)(CAudioFormat*, uint32_t*);
    HRESULT (*GetTypeInfo)(CAudioFormat*, uint32_t, uint32_t, void**);
    HRESULT (*GetIDsOfNames)(CAudioFormat*, const GUID*, OLECHAR**, uint32_t, uint32_t, DISPID*);
    // The formatter has no stable form for this declaration.
    // clang-format off
    HRESULT (*Invoke)(CAudioFormat*, DISPID, const GUID*, uint32_t, uint16_t, DISPPARAMS*, VARIANT*,
                      EXCEPINFO*, uint32_t*);
    // clang-format on
    HRESULT (*get_Edited)(CAudioFormat*, VARIANT_BOOL*);
    HRESULT (*put_Edited)(CAudioFormat*, VARIANT_BOOL);
    HRESULT (*get_FormatType)(CAudioFormat*, int32_t*);
    HRESULT (*put_FormatType)(CAudioFormat*, int32_t);
    HRESULT (*get_InhibitEvents)(CAudioFormat*, VARIANT_BOOL*);
    HRESULT (*put_InhibitEvents)(CAudioFormat*, VARIANT_BOOL);
    HRESULT (*get_WMAProfile)(CAudioFormat*, int32_t*);
    HRESULT (*put_WMAProfile)(CAudioFormat*, int32_t);
    HRESULT (*get_SampleRate)(CAudioFormat*, int32_t*);
    HRESULT (*put_SampleRate)(CAudioFormat*, int32_t);
    HRESULT (*get_Channels)(CAudioFormat*, int32_t*);
    HRESULT (*put_Channels)(CAudioFormat*, int32_t);
    HRESULT (*get_BitRate)(CAudioFormat*, int32_t*);
    HRESULT (*put_BitRate)(CAudioFormat*, int32_t);
    HRESULT (*get_BitsPerSample)(CAudioFormat*, int16_t*);
    HRESULT (*put_BitsPerSample)(CAudioFormat*, int16_t);
    HRESULT (*get_WAVFormatTag)(CAudioFormat*, int32_t*);
    HRESULT (*put_WAVFormatTag)(CAudioFormat*, int32_t);
    HRESULT (*get_UserData)(CAudioFormat*, VARIANT*);
    HRESULT (*put_UserData)(CAudioFormat*, VARIANT);
    HRESULT (*get_description)(CAudioFormat*, BSTR*);
    HRESULT (*ShowFormatChooser)(CAudioFormat*, int32_t, int32_t, VARIANT_BOOL*);
    HRESULT (*Merge)(CAudioFormat*, CAudioFormat*);
    HRESULT (*Copy)(CAudioFormat*, CAudioFormat**);
    HRESULT (*get_Serialisation)(CAudioFormat*, BSTR*);
    HRESULT (*put_Serialisation)(CAudioFormat*, BSTR);
    HRESULT (*get_BytesPerSecond)(CAudioFormat*, int32_t*);
    HRESULT (*get_WMAPrxFile)(CAudioFormat*, BSTR*);
    HRESULT (*put_WMAPrxFile)(CAudioFormat*, BSTR);
    HRESULT (*ReadFromAudioFile)(CAudioFormat*, BSTR, VARIANT_BOOL*);
} CAudioFormatVtbl;
struct CAudioFormat {
    const CAudioFormatVtbl* lpVtbl;
};

static const GUID CLSID_CAudioFormat = {
    0xDF35B6D7, 0xEE49, 0x4BCB, {0xA5, 0x51, 0x44, 0x07, 0x32, 0xDA, 0xEF, 0x86}};
static const GUID IID__CAudioFormat = {
    0x862C148C, 0x0840, 0x464B, {0xB8, 0x6A, 0x29, 0x97, 0x62, 0x73, 0xDB, 0xB5}};
static const GUID DIID___CAudioFormat = {
    0x723174DC, 0xB590, 0x474E, {0x8F, 0xB7, 0xB8, 0x75, 0x01, 0x3E, 0x18, 0x6E}};
static const GUID IID_IUnknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
static const GUID IID_IClassFactory = {1, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
static const GUID IID_IDispatch = {0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
static const GUID IID_IConnectionPointContainer = {
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
static const GUID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
static const GUID IID_Unknown_To_Anyone = {
    0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

#endif
