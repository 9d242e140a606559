// Host header of the Orvane 1.2 type library: the interfaces, enumerations and
// identifiers of CAudioFormat, laid out as an IDL compiler generates them, for
// hosts in C (C11 and later) and in C++. A C host calls the object through its
// table of functions:
//
//     _CAudioFormat* format = NULL;
//     CoCreateInstance(&CLSID_CAudioFormat, NULL, CLSCTX_INPROC_SERVER,
//                      &IID__CAudioFormat, (void**)&format);
//     format->lpVtbl->put_SampleRate(format, FQ_22_KHZ);
//     format->lpVtbl->Release(format);
#pragma once

#include "orvane/orvane_members.h"
#include "orvcom/com.h"

#define ORVANE_ENUMERATION_MEMBER(name, value) name = value,
#define ORVANE_DECLARE_ENUMERATION(name)                                                           \
    ORV_ENUMERATION(name, int32_t, ORVANE_ENUMERATION_##name(ORVANE_ENUMERATION_MEMBER))
ORVANE_ENUMERATIONS(ORVANE_DECLARE_ENUMERATION)
#undef ORVANE_DECLARE_ENUMERATION
#undef ORVANE_ENUMERATION_MEMBER

ORV_STATIC_ASSERT(sizeof(enFormatType) == 4 && sizeof(enFormatChooserFlags) == 4,
                  "enumerations are 32-bit");

#define ORVANE_CAUDIOFORMAT_IN(name, type, vt) type name
#define ORVANE_CAUDIOFORMAT_OPTIONAL_IN(name, type, vt, fallback) type name

#ifdef __cplusplus
// ORVANE_CAUDIOFORMAT_SLOTS: the slots of _CAudioFormat that follow
// IDispatch's, in order, each ended by ORVANE_CAUDIOFORMAT_SLOT_END as the
// place that expands it defines it (`= 0` here, `override` in the object).
#define ORVANE_CAUDIOFORMAT_GET(name, dispid, type, vt)                                            \
    virtual HRESULT STDMETHODCALLTYPE get_##name(type* result) ORVANE_CAUDIOFORMAT_SLOT_END;
#define ORVANE_CAUDIOFORMAT_PROPERTY(name, dispid, type, vt)                                       \
    ORVANE_CAUDIOFORMAT_GET(name, dispid, type, vt)                                                \
    virtual HRESULT STDMETHODCALLTYPE put_##name(type value) ORVANE_CAUDIOFORMAT_SLOT_END;
#define ORVANE_CAUDIOFORMAT_METHOD(name, dispid, type, vt, ...)                                    \
    virtual HRESULT STDMETHODCALLTYPE name(__VA_ARGS__ __VA_OPT__(, ) type* result)                \
        ORVANE_CAUDIOFORMAT_SLOT_END;
#define ORVANE_CAUDIOFORMAT_PROCEDURE(name, dispid, ...)                                           \
    virtual HRESULT STDMETHODCALLTYPE name(__VA_ARGS__) ORVANE_CAUDIOFORMAT_SLOT_END;
#define ORVANE_CAUDIOFORMAT_SLOTS                                                                  \
    ORVANE_CAUDIOFORMAT_MEMBERS(ORVANE_CAUDIOFORMAT_PROPERTY, ORVANE_CAUDIOFORMAT_GET,             \
                                ORVANE_CAUDIOFORMAT_METHOD, ORVANE_CAUDIOFORMAT_PROCEDURE,         \
                                ORVANE_CAUDIOFORMAT_IN, ORVANE_CAUDIOFORMAT_OPTIONAL_IN)

struct _CAudioFormat : IDispatch {
#define ORVANE_CAUDIOFORMAT_SLOT_END = 0
    ORVANE_CAUDIOFORMAT_SLOTS
#undef ORVANE_CAUDIOFORMAT_SLOT_END

protected:
    ~_CAudioFormat() = default;
};
#else
// clang-format off
// C has no empty variable arguments before C23: a method's parameters are
// counted instead, the name and dispatch id included.
#define ORVANE_COUNT(...) ORVANE_COUNT_(__VA_ARGS__, 6, 5, 4, 3, 2, 1, 0)
#define ORVANE_COUNT_(a1, a2, a3, a4, a5, a6, count, ...) count
#define ORVANE_CAT(a, b) ORVANE_CAT_(a, b)
#define ORVANE_CAT_(a, b) a##b
#define ORVANE_C_SLOT(name, ...) HRESULT(STDMETHODCALLTYPE* name)(_CAudioFormat * This, __VA_ARGS__);
#define ORVANE_C_GET(name, dispid, type, vt) ORVANE_C_SLOT(get_##name, type* result)
#define ORVANE_C_PROPERTY(name, dispid, type, vt)                                                  \
    ORVANE_C_GET(name, dispid, type, vt) ORVANE_C_SLOT(put_##name, type value)
#define ORVANE_C_METHOD(...) ORVANE_CAT(ORVANE_C_METHOD_, ORVANE_COUNT(__VA_ARGS__))(__VA_ARGS__)
#define ORVANE_C_METHOD_4(name, dispid, type, vt) ORVANE_C_SLOT(name, type* result)
#define ORVANE_C_METHOD_5(name, dispid, type, vt, a) ORVANE_C_SLOT(name, a, type* result)
#define ORVANE_C_METHOD_6(name, dispid, type, vt, a, b) ORVANE_C_SLOT(name, a, b, type* result)
#define ORVANE_C_PROCEDURE(...)                                                                    \
    ORVANE_CAT(ORVANE_C_PROCEDURE_, ORVANE_COUNT(__VA_ARGS__))(__VA_ARGS__)
#define ORVANE_C_PROCEDURE_2(name, dispid) HRESULT(STDMETHODCALLTYPE* name)(_CAudioFormat * This);
#define ORVANE_C_PROCEDURE_3(name, dispid, a) ORVANE_C_SLOT(name, a)
#define ORVANE_C_PROCEDURE_4(name, dispid, a, b) ORVANE_C_SLOT(name, a, b)

typedef struct _CAudioFormat _CAudioFormat;
typedef struct _CAudioFormatVtbl {
    ORV_SLOTS_IUnknown(ORV_C_SLOT, ORV_C_SLOT0, _CAudioFormat)
    ORV_SLOTS_IDispatch(ORV_C_SLOT, ORV_C_SLOT0, _CAudioFormat)
    ORVANE_CAUDIOFORMAT_MEMBERS(ORVANE_C_PROPERTY, ORVANE_C_GET, ORVANE_C_METHOD,
                                ORVANE_C_PROCEDURE, ORVANE_CAUDIOFORMAT_IN,
                                ORVANE_CAUDIOFORMAT_OPTIONAL_IN)
} _CAudioFormatVtbl;
struct _CAudioFormat {
    const _CAudioFormatVtbl* lpVtbl;
};
// clang-format on
#endif

// Dispatch ids of _CAudioFormat, DISPID_CAudioFormat_<member>, and of the
// event interface __CAudioFormat, DISPID___CAudioFormat_<event>.
#define ORVANE_CAUDIOFORMAT_DISPID(name, dispid, ...) DISPID_CAudioFormat_##name = dispid,
#define ORVANE_CAUDIOFORMAT_EVENT_DISPID(name, dispid, ...) DISPID___CAudioFormat_##name = dispid,
ORV_CONSTANTS(DISPID,
              ORVANE_CAUDIOFORMAT_MEMBERS(ORVANE_CAUDIOFORMAT_DISPID, ORVANE_CAUDIOFORMAT_DISPID,
                                          ORVANE_CAUDIOFORMAT_DISPID, ORVANE_CAUDIOFORMAT_DISPID,
                                          ORVANE_CAUDIOFORMAT_IN, ORVANE_CAUDIOFORMAT_OPTIONAL_IN)
                  ORVANE_CAUDIOFORMAT_EVENTS(ORVANE_CAUDIOFORMAT_EVENT_DISPID,
                                             ORVANE_CAUDIOFORMAT_IN))
#undef ORVANE_CAUDIOFORMAT_EVENT_DISPID
#undef ORVANE_CAUDIOFORMAT_DISPID

// {49723168-266E-44AA-AB43-3332EC04374D}
ORV_CONSTANT(GUID, LIBID_Orvane,
             {0x49723168, 0x266E, 0x44AA, {0xAB, 0x43, 0x33, 0x32, 0xEC, 0x04, 0x37, 0x4D}});
// {DF35B6D7-EE49-4BCB-A551-440732DAEF86}
ORV_CONSTANT(CLSID, CLSID_CAudioFormat,
             {0xDF35B6D7, 0xEE49, 0x4BCB, {0xA5, 0x51, 0x44, 0x07, 0x32, 0xDA, 0xEF, 0x86}});
// {862C148C-0840-464B-B86A-29976273DBB5}
ORV_CONSTANT(IID, IID__CAudioFormat,
             {0x862C148C, 0x0840, 0x464B, {0xB8, 0x6A, 0x29, 0x97, 0x62, 0x73, 0xDB, 0xB5}});
// {723174DC-B590-474E-8FB7-B875013E186E}
ORV_CONSTANT(IID, DIID___CAudioFormat,
             {0x723174DC, 0xB590, 0x474E, {0x8F, 0xB7, 0xB8, 0x75, 0x01, 0x3E, 0x18, 0x6E}});

ORV_CONSTANT(const char16_t*, ProgID_CAudioFormat, u"Orvane.CAudioFormat");
ORV_CONSTANT(WORD, Orvane_MajorVersion, 1);
ORV_CONSTANT(WORD, Orvane_MinorVersion, 2);
