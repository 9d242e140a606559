#include "sample_library.h"

namespace orv::testing {

using namespace com::typelib;

LibraryDescription SampleLibrary() {
    const GUID libid = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
    const GUID iid = {0xA1A2A3A4, 0xB1B2, 0xC1C2, {0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8}};
    const GUID events = {0xE1E2E3E4, 0xF1F2, 0x0102, {9, 8, 7, 6, 5, 4, 3, 2}};
    const GUID clsid = {
        0x12345678, 0x9ABC, 0xDEF0, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
    TypeDescription colours{
        TKIND_ENUM,
        u"Colours",
        GUID_NULL,
        u"Named colours",
        0,
        {},
        {},
        {{u"Red", -1, u"all bits"}, {u"Green", 0x7FFFFFFF, {}}, {u"Blüe", 0, u"non-ASCII name"}}};
    TypeDescription painter{
        TKIND_INTERFACE,
        u"IPainter",
        iid,
        u"Paints things",
        TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION,
        {{u"IDispatch", 0}},
        {{u"Colour",
          7,
          INVOKE_PROPERTYGET,
          {{u"result",
            {VT_USERDEFINED, u"Colours", 1},
            PARAMFLAG_FOUT | PARAMFLAG_FRETVAL,
            std::nullopt}},
          {VT_HRESULT, {}, 0},
          FUNCFLAG_FBINDABLE,
          u"The colour"},
         {u"Colour",
          7,
          INVOKE_PROPERTYPUT,
          {{u"value", {VT_USERDEFINED, u"Colours", 0}, PARAMFLAG_FIN, std::nullopt}},
          {VT_HRESULT, {}, 0},
          0,
          {}},
         {u"Paint",
          -600,
          INVOKE_FUNC,
          {{u"times", {VT_I4, {}, 0}, PARAMFLAG_FIN | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT, -5},
           {u"other",
            {VT_USERDEFINED, u"IPainter", 2},
            PARAMFLAG_FIN | PARAMFLAG_FOUT,
            std::nullopt}},
          {VT_HRESULT, {}, 0},
          FUNCFLAG_FHIDDEN,
          {}}},
        {}};
    TypeDescription sink{TKIND_DISPATCH,
                         u"PainterEvents",
                         events,
                         {},
                         TYPEFLAG_FHIDDEN,
                         {{u"IDispatch", 0}},
                         {{u"Done",
                           1,
                           INVOKE_FUNC,
                           {{u"ok", {VT_BOOL, {}, 0}, PARAMFLAG_FIN, std::nullopt}},
                           {VT_VOID, {}, 0},
                           0,
                           {}}},
                         {}};
    TypeDescription painterClass{TKIND_COCLASS,
                                 u"Painter",
                                 clsid,
                                 u"A painter",
                                 TYPEFLAG_FCANCREATE,
                                 {{u"IPainter", IMPLTYPEFLAG_FDEFAULT},
                                  {u"PainterEvents", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}},
                                 {},
                                 {}};
    return {u"Sample",
            libid,
            3,
            10,
            0x409,
            LIBFLAG_FHIDDEN,
            u"Sample library",
            {colours, painter, sink, painterClass}};
}

} // namespace orv::testing
