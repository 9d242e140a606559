// Host header of the Orvane 1.2 type library: the interfaces, enumerations and
// identifiers of CAudioFormat, laid out as an IDL compiler generates them.
#pragma once

#include "orvane/orvane_members.h"
#include "orvcom/com.h"

#include <cstdint>

#define ORVANE_ENUMERATION_MEMBER(name, value) name = value,
#define ORVANE_DECLARE_ENUMERATION(name)                                                           \
    enum name : std::int32_t { ORVANE_ENUMERATION_##name(ORVANE_ENUMERATION_MEMBER) };
ORVANE_ENUMERATIONS(ORVANE_DECLARE_ENUMERATION)
#undef ORVANE_DECLARE_ENUMERATION
#undef ORVANE_ENUMERATION_MEMBER

static_assert(sizeof(enFormatType) == 4 && sizeof(enFormatChooserFlags) == 4);

// ORVANE_CAUDIOFORMAT_SLOTS: the slots of _CAudioFormat that follow
// IDispatch's, in order, each ended by ORVANE_CAUDIOFORMAT_SLOT_END as the
// place that expands it defines it (`= 0` here, `override` in the object).
#define ORVANE_CAUDIOFORMAT_IN(name, type, vt) type name
#define ORVANE_CAUDIOFORMAT_OPTIONAL_IN(name, type, vt, fallback) type name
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

// Dispatch ids of _CAudioFormat, DISPID_CAudioFormat_<member>.
#define ORVANE_CAUDIOFORMAT_DISPID(name, dispid, ...) DISPID_CAudioFormat_##name = dispid,
enum : DISPID {
    ORVANE_CAUDIOFORMAT_MEMBERS(ORVANE_CAUDIOFORMAT_DISPID, ORVANE_CAUDIOFORMAT_DISPID,
                                ORVANE_CAUDIOFORMAT_DISPID, ORVANE_CAUDIOFORMAT_DISPID,
                                ORVANE_CAUDIOFORMAT_IN, ORVANE_CAUDIOFORMAT_OPTIONAL_IN)
};

// Dispatch ids of the event interface __CAudioFormat, DISPID___CAudioFormat_<event>.
#define ORVANE_CAUDIOFORMAT_EVENT_DISPID(name, dispid, ...)                                        \
    constexpr DISPID DISPID___CAudioFormat_##name = dispid;
ORVANE_CAUDIOFORMAT_EVENTS(ORVANE_CAUDIOFORMAT_EVENT_DISPID, ORVANE_CAUDIOFORMAT_IN)
#undef ORVANE_CAUDIOFORMAT_EVENT_DISPID
#undef ORVANE_CAUDIOFORMAT_DISPID

// {49723168-266E-44AA-AB43-3332EC04374D}
inline constexpr GUID LIBID_Orvane = {
    0x49723168, 0x266E, 0x44AA, {0xAB, 0x43, 0x33, 0x32, 0xEC, 0x04, 0x37, 0x4D}};
// {DF35B6D7-EE49-4BCB-A551-440732DAEF86}
inline constexpr CLSID CLSID_CAudioFormat = {
    0xDF35B6D7, 0xEE49, 0x4BCB, {0xA5, 0x51, 0x44, 0x07, 0x32, 0xDA, 0xEF, 0x86}};
// {862C148C-0840-464B-B86A-29976273DBB5}
inline constexpr IID IID__CAudioFormat = {
    0x862C148C, 0x0840, 0x464B, {0xB8, 0x6A, 0x29, 0x97, 0x62, 0x73, 0xDB, 0xB5}};
// {723174DC-B590-474E-8FB7-B875013E186E}
inline constexpr IID DIID___CAudioFormat = {
    0x723174DC, 0xB590, 0x474E, {0x8F, 0xB7, 0xB8, 0x75, 0x01, 0x3E, 0x18, 0x6E}};

inline constexpr const char16_t* ProgID_CAudioFormat = u"Orvane.CAudioFormat";
inline constexpr WORD Orvane_MajorVersion = 1;
inline constexpr WORD Orvane_MinorVersion = 2;
