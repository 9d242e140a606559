#include "sample_library.h"

namespace orv::testing {

using namespace com::typelib;

LibraryDescription SampleLibrary() {
    const GUID libid = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
    const GUID iid = {0xA1A2A3A4, 0xB1B2, 0xC1C2, {0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8}};
    const GUID events = {0xE1E2E3E4, 0xF1F2, 0x0102, {9, 8, 7, 6, 5, 4, 3, 2}};
    const GUID clsid = {
        0x12345678, 0x9ABC, 0xDEF0, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
    TypeDescription colours{.kind = TKIND_ENUM,
                            .name = u"Colours",
                            .guid = GUID_NULL,
                            .doc = u"Named colours",
                            .flags = 0,
                            .implemented = {},
                            .functions = {},
                            .constants = {{u"Red", -1, u"all bits"},
                                          {u"Green", 0x7FFFFFFF, {}},
                                          {u"Blüe", 0, u"non-ASCII name"}}};
    TypeDescription painter{
        .kind = TKIND_INTERFACE,
        .name = u"IPainter",
        .guid = iid,
        .doc = u"Paints things",
        .flags = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION,
        .implemented = {{u"IDispatch", 0}},
        .functions = {{.name = u"Colour",
                       .dispid = 7,
                       .invokeKind = INVOKE_PROPERTYGET,
                       .params = {{.name = u"result",
                                   .type = {VT_USERDEFINED, u"Colours", 1},
                                   .flags = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL,
                                   .defaultValue = std::nullopt}},
                       .result = {VT_HRESULT, {}, 0},
                       .flags = FUNCFLAG_FBINDABLE,
                       .doc = u"The colour"},
                      {.name = u"Colour",
                       .dispid = 7,
                       .invokeKind = INVOKE_PROPERTYPUT,
                       .params = {{.name = u"value",
                                   .type = {VT_USERDEFINED, u"Colours", 0},
                                   .flags = PARAMFLAG_FIN,
                                   .defaultValue = std::nullopt}},
                       .result = {VT_HRESULT, {}, 0},
                       .flags = 0,
                       .doc = {}},
                      {.name = u"Paint",
                       .dispid = -600,
                       .invokeKind = INVOKE_FUNC,
                       .params = {{.name = u"times",
                                   .type = {VT_I4, {}, 0},
                                   .flags = PARAMFLAG_FIN | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT,
                                   .defaultValue = -5},
                                  {.name = u"other",
                                   .type = {VT_USERDEFINED, u"IPainter", 2},
                                   .flags = PARAMFLAG_FIN | PARAMFLAG_FOUT,
                                   .defaultValue = std::nullopt}},
                       .result = {VT_HRESULT, {}, 0},
                       .flags = FUNCFLAG_FHIDDEN,
                       .doc = {}}},
        .constants = {}};
    TypeDescription sink{.kind = TKIND_DISPATCH,
                         .name = u"PainterEvents",
                         .guid = events,
                         .doc = {},
                         .flags = TYPEFLAG_FHIDDEN,
                         .implemented = {{u"IDispatch", 0}},
                         .functions = {{.name = u"Done",
                                        .dispid = 1,
                                        .invokeKind = INVOKE_FUNC,
                                        .params = {{.name = u"ok",
                                                    .type = {VT_BOOL, {}, 0},
                                                    .flags = PARAMFLAG_FIN,
                                                    .defaultValue = std::nullopt}},
                                        .result = {VT_VOID, {}, 0},
                                        .flags = 0,
                                        .doc = {}}},
                         .constants = {}};
    TypeDescription painterClass{
        .kind = TKIND_COCLASS,
        .name = u"Painter",
        .guid = clsid,
        .doc = u"A painter",
        .flags = TYPEFLAG_FCANCREATE,
        .implemented = {{u"IPainter", IMPLTYPEFLAG_FDEFAULT},
                        {u"PainterEvents", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}},
        .functions = {},
        .constants = {}};
    return {.name = u"Sample",
            .guid = libid,
            .majorVersion = 3,
            .minorVersion = 10,
            .lcid = 0x409,
            .flags = LIBFLAG_FHIDDEN,
            .doc = u"Sample library",
            .types = {colours, painter, sink, painterClass}};
}

} // namespace orv::testing
