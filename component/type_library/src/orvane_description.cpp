// Orvane 1.2 as an IDL compiler would describe it, written from the member
// lists: _CAudioFormat's slots in table order, each read accessor directly
// before its write accessor; and the library served from that description.
#include "orvcom/text.h"
#include "type_library/orvane_members.h"
#include "type_library/orvane_type_library.h"

namespace orv::component {

namespace {
using namespace com::typelib;

// The library's own types by name, any other by its VARTYPE.
ValueType TypeOf(std::string_view spelled, VARTYPE vt) {
    const auto [name, indirections] = members::Unpointed(spelled);
    if (members::IsLibraryType(name))
        return {VT_USERDEFINED, com::Utf8ToUtf16(name), indirections};
    return {vt, {}, 0};
}

ValueType PointerTo(ValueType type) {
    ++type.indirections;
    return type;
}

ParamDescription Parameter(const members::Parameter& parameter) {
    if (!parameter.optional)
        return {com::Utf8ToUtf16(parameter.name), TypeOf(parameter.type, parameter.vt),
                PARAMFLAG_FIN, std::nullopt};
    return {com::Utf8ToUtf16(parameter.name), TypeOf(parameter.type, parameter.vt),
            PARAMFLAG_FIN | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT, parameter.fallback};
}

ParamDescription Result(const members::Slot& slot) {
    return {u"result", PointerTo(TypeOf(slot.type, slot.vt)), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL,
            std::nullopt};
}

FunctionDescription Function(const members::Slot& slot, ValueType returned) {
    FunctionDescription function{
        com::Utf8ToUtf16(slot.name), slot.dispid, INVOKE_FUNC, {}, returned, 0, {}};
    for (const members::Parameter& parameter : slot.params.view())
        function.params.push_back(Parameter(parameter));
    switch (slot.kind) {
    case members::Kind::Get:
        function.invokeKind = INVOKE_PROPERTYGET;
        function.params.push_back(Result(slot));
        break;
    case members::Kind::Put:
        function.invokeKind = INVOKE_PROPERTYPUT;
        function.params.push_back(
            {u"value", TypeOf(slot.type, slot.vt), PARAMFLAG_FIN, std::nullopt});
        break;
    case members::Kind::Method:
        if (slot.vt != VT_EMPTY)
            function.params.push_back(Result(slot));
        break;
    }
    return function;
}

std::vector<FunctionDescription> Functions(std::span<const members::Slot> slots,
                                           ValueType returned) {
    std::vector<FunctionDescription> functions;
    for (const members::Slot& slot : slots)
        functions.push_back(Function(slot, returned));
    return functions;
}

// An interface's attributes as type flags; both derive from IDispatch.
#define ORV_TYPE_FLAG(word, flag) flag |

TypeDescription AudioFormatInterface() {
    return {TKIND_INTERFACE,
            com::Utf8ToUtf16(members::InterfaceName),
            IID__CAudioFormat,
            {},
            ORVANE_CAUDIOFORMAT_ATTRIBUTES(ORV_TYPE_FLAG) TYPEFLAG_FDISPATCHABLE,
            {{u"IDispatch", 0}},
            Functions(members::AudioFormatSlots, {VT_HRESULT, {}, 0}),
            {}};
}

TypeDescription AudioFormatClass() {
    return {TKIND_COCLASS,
            com::Utf8ToUtf16(members::ClassName),
            CLSID_CAudioFormat,
            {},
            TYPEFLAG_FCANCREATE,
            {{com::Utf8ToUtf16(members::InterfaceName), IMPLTYPEFLAG_FDEFAULT},
             {com::Utf8ToUtf16(members::EventsName), IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}},
            {},
            {}};
}

TypeDescription AudioFormatEvents() {
    return {TKIND_DISPATCH,
            com::Utf8ToUtf16(members::EventsName),
            DIID___CAudioFormat,
            {},
            ORVANE_CAUDIOFORMAT_EVENTS_ATTRIBUTES(ORV_TYPE_FLAG) TYPEFLAG_FDISPATCHABLE,
            {{u"IDispatch", 0}},
            Functions(members::AudioFormatEvents, {VT_VOID, {}, 0}),
            {}};
}

#undef ORV_TYPE_FLAG

TypeDescription Enumeration(const members::Enumeration& enumeration) {
    TypeDescription type{TKIND_ENUM, com::Utf8ToUtf16(enumeration.name), GUID_NULL, {}, 0, {}, {},
                         {}};
    for (const members::Constant& constant : enumeration.members)
        type.constants.push_back({com::Utf8ToUtf16(constant.name), constant.value, {}});
    return type;
}

LibraryDescription Describe() {
    LibraryDescription library{com::Utf8ToUtf16(members::LibraryName),
                               LIBID_Orvane,
                               Orvane_MajorVersion,
                               Orvane_MinorVersion,
                               0,
                               0,
                               com::Utf8ToUtf16(members::LibraryHelp),
                               {AudioFormatInterface(), AudioFormatClass(), AudioFormatEvents()}};
    for (const members::Enumeration& enumeration : members::Enumerations)
        library.types.push_back(Enumeration(enumeration));
    return library;
}
} // namespace

const com::typelib::LibraryDescription& OrvaneTypeLibrary() {
    static const LibraryDescription library = Describe();
    return library;
}

com::ComPtr<ITypeLib> LoadOrvaneTypeLibrary() {
    return com::typelib::Serve(OrvaneTypeLibrary());
}

} // namespace orv::component
