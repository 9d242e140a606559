// What makes a description servable: every name resolves, each kind of type
// carries only the members it can have, and every count fits its record.
#include "orvcom/com_error.h"
#include "references.h"

namespace orv::com::typelib {

namespace {
// Deeper pointer chains than this do not occur in automation interfaces.
constexpr std::uint8_t MaxIndirections = 8;
// The largest signed 16-bit value, because FUNCDESC keeps its parameter count in a SHORT.
constexpr std::size_t MaxParams = 0x7FFF;
// The largest unsigned 16-bit value, because TYPEATTR keeps its counts of functions, variables and
// implemented types in WORDs.
constexpr std::size_t MaxMembers = 0xFFFF;

// Never returns, so code after a failed check may rely on what was checked; CheckImplemented
// dereferences its lookup on that ground.
[[noreturn]] void Reject(const std::u16string& where, std::u16string_view why) {
    throw ComError(E_INVALIDARG, where + u": " + std::u16string(why));
}

bool IsInterfaceKind(TYPEKIND kind) {
    return kind == TKIND_INTERFACE || kind == TKIND_DISPATCH;
}

void CheckValueType(const LibraryDescription& library, const ValueType& type,
                    const std::u16string& where) {
    // A pointer to a pointer to a long is written as VT_I4 with two indirections, never as nested
    // VT_PTR.
    if (type.vt == VT_PTR || type.vt == VT_SAFEARRAY || type.vt == VT_CARRAY)
        Reject(where, u"pointers are written as indirections, arrays are not supported");
    // Both sides are truth values, so this rejects either mismatch: VT_I4 with a type name, and
    // VT_USERDEFINED without one.
    if ((type.vt == VT_USERDEFINED) != !type.userType.empty())
        Reject(where, u"a named type goes with VT_USERDEFINED and only with it");
    if (type.indirections > MaxIndirections)
        Reject(where, u"too many indirections");
    if (type.vt == VT_USERDEFINED && !Resolve(library, type.userType))
        Reject(where, u"unknown type " + type.userType);
}

void CheckFunction(const LibraryDescription& library, const FunctionDescription& function,
                   const std::u16string& owner) {
    const std::u16string where = owner + u"." + function.name;
    // Reported against the owner, since the path built above would end in a bare dot.
    if (function.name.empty())
        Reject(owner, u"a member without a name");
    switch (function.invokeKind) {
    case INVOKE_FUNC:
    case INVOKE_PROPERTYGET:
    case INVOKE_PROPERTYPUT:
    case INVOKE_PROPERTYPUTREF:
        break;
    default:
        Reject(where, u"unknown invoke kind");
    }
    if (function.params.size() > MaxParams)
        Reject(where, u"too many parameters");
    CheckValueType(library, function.result, where);
    for (const ParamDescription& param : function.params) {
        const std::u16string paramWhere = where + u"(" + param.name + u")";
        if (param.name.empty())
            Reject(where, u"a parameter without a name");
        CheckValueType(library, param.type, paramWhere);
        // The flag and the value must agree in both directions: a flag without a value is refused
        // just like a value without the flag.
        if (param.defaultValue.has_value() != ((param.flags & PARAMFLAG_FHASDEFAULT) != 0))
            Reject(paramWhere, u"a default value goes with PARAMFLAG_FHASDEFAULT and only with it");
    }
}

void CheckImplemented(const LibraryDescription& library, const TypeDescription& type) {
    if (type.kind == TKIND_ENUM && !type.implemented.empty())
        Reject(type.name, u"an enumeration implements nothing");
    // A coclass passes both of these checks and may list several interfaces.
    if (IsInterfaceKind(type.kind) && type.implemented.size() > 1)
        Reject(type.name, u"an interface has at most one base");
    for (const ImplementedType& implemented : type.implemented) {
        const auto reference = Resolve(library, implemented.name);
        if (!reference)
            Reject(type.name, u"unknown type " + implemented.name);
        const TYPEKIND kind = reference->type().kind;
        // A coclass may expose ordinary and dispatch interfaces alike. An interface of either kind
        // can derive only from a TKIND_INTERFACE.
        const bool fits =
            type.kind == TKIND_COCLASS ? IsInterfaceKind(kind) : kind == TKIND_INTERFACE;
        if (!fits)
            Reject(type.name, implemented.name + u" cannot be implemented here");
    }
}

void CheckType(const LibraryDescription& library, std::size_t index) {
    const TypeDescription& type = library.types[index];
    if (type.name.empty())
        Reject(library.name, u"a type without a name");
    // Comes before the member checks, which then have just these four kinds to tell apart.
    switch (type.kind) {
    case TKIND_ENUM:
    case TKIND_INTERFACE:
    case TKIND_DISPATCH:
    case TKIND_COCLASS:
        break;
    default:
        Reject(type.name, u"only enumerations, interfaces and classes are supported");
    }
    // Looks only at earlier types, so each pair is compared once and the later of two equal names
    // is the one reported. For the type at index 2 that means indexes 0 and 1.
    for (std::size_t other = 0; other < index; ++other)
        if (SameName(library.types[other].name, type.name))
            Reject(type.name, u"a second type of that name");
    if (!IsInterfaceKind(type.kind) && !type.functions.empty())
        Reject(type.name, u"only interfaces have functions");
    if (type.kind != TKIND_ENUM && !type.constants.empty())
        Reject(type.name, u"only enumerations have constants");
    if (type.functions.size() > MaxMembers || type.constants.size() > MaxMembers ||
        type.implemented.size() > MaxMembers)
        Reject(type.name, u"too many members");
    CheckImplemented(library, type);
    for (const FunctionDescription& function : type.functions)
        CheckFunction(library, function, type.name);
    for (const ConstantDescription& constant : type.constants)
        if (constant.name.empty())
            Reject(type.name, u"a constant without a name");
    // FUNCDESC holds a function's vtable offset in bytes in a SHORT. With 8-byte pointers the
    // limit is 32767 / 8 = 4095 slots, and the last one, number 4094, lies at offset 32752. This
    // comes after CheckImplemented, so the direct base is known to resolve before slots are
    // counted.
    if (type.kind == TKIND_INTERFACE &&
        VtableSlots({&library, index, false}) > MaxParams / sizeof(void*))
        Reject(type.name, u"too many slots");
}
} // namespace

// Stops at the first problem by throwing a ComError with E_INVALIDARG, and returns normally when
// the description passes. A library without types passes.
void Validate(const LibraryDescription& library) {
    if (library.name.empty())
        Reject(u"library", u"no name");
    if (library.types.size() > MaxMembers)
        Reject(library.name, u"too many types");
    for (std::size_t index = 0; index < library.types.size(); ++index)
        CheckType(library, index);
}

} // namespace orv::com::typelib
