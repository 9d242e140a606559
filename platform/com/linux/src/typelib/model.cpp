/*
 * Turns a library description into the COM structures that type information calls return. The
 * LibraryModel constructor validates the description, fills the library attributes and then has a
 * RecordBuilder fill one TypeRecords per type, in the order of the description. References between
 * types become handles, found by name in the description, so a type may name one that comes later.
 * The structures point into deques of the same TypeRecords, which therefore has to live as long as
 * any pointer handed out.
 */
#include "model.h"

#include "references.h"

namespace orv::com::typelib {

namespace {
// Holds only references to the library and to the records it fills, so it is needed just while one
// type is being built.
class RecordBuilder {
public:
    RecordBuilder(const LibraryDescription& library, TypeRecords& records)
        : library_(library), records_(records) {}

    // Builds the type from the inside out: each level stores what it has so far as a pointee and
    // wraps it in a VT_PTR. VT_I4 with two indirections leaves VT_I4 and VT_PTR in pointees and
    // returns a VT_PTR to the second. A VT_USERDEFINED name must resolve, as the result is
    // dereferenced directly.
    TYPEDESC Describe(const ValueType& type) {
        TYPEDESC described{};
        described.vt = type.vt;
        if (type.vt == VT_USERDEFINED)
            described.hreftype = HandleOf(*Resolve(library_, type.userType));
        for (std::uint8_t level = 0; level < type.indirections; ++level) {
            TYPEDESC& pointee = records_.pointees.emplace_back(described);
            described = TYPEDESC{};
            described.vt = VT_PTR;
            described.lptdesc = &pointee;
        }
        return described;
    }

    ELEMDESC Param(const ParamDescription& param) {
        ELEMDESC element{};
        element.tdesc = Describe(param.type);
        element.paramdesc.wParamFlags = param.flags;
        if (param.defaultValue) {
            // PARAMDESC holds only a pointer to the default, so the value itself needs a home in
            // the records.
            PARAMDESCEX& extra = records_.defaults.emplace_back();
            extra.cBytes = sizeof(PARAMDESCEX);
            extra.varDefaultValue.vt = VT_I4;
            extra.varDefaultValue.lVal = *param.defaultValue;
            element.paramdesc.pparamdescex = &extra;
        }
        return element;
    }

    FUNCDESC Function(const TypeDescription& type, const FunctionDescription& function,
                      std::size_t firstSlot, std::size_t position) {
        FUNCDESC described{};
        described.memid = function.dispid;
        // The reference stays valid while Param adds to the other deques, and the vector keeps its
        // place when later functions add theirs.
        auto& params = records_.paramLists.emplace_back();
        for (const ParamDescription& param : function.params) {
            params.push_back(Param(param));
            if (param.flags & PARAMFLAG_FOPT)
                ++described.cParamsOpt;
        }
        // Taken only after the last push_back, since growing the vector would move the elements. A
        // function without parameters gets null.
        described.lprgelemdescParam = params.empty() ? nullptr : params.data();
        described.funckind = type.kind == TKIND_DISPATCH ? FUNC_DISPATCH : FUNC_PUREVIRTUAL;
        described.invkind = function.invokeKind;
        described.callconv = CC_STDCALL;
        described.cParams = static_cast<SHORT>(function.params.size());
        if (type.kind == TKIND_INTERFACE)
            described.oVft = static_cast<SHORT>((firstSlot + position) * sizeof(void*));
        described.elemdescFunc.tdesc = Describe(function.result);
        described.wFuncFlags = function.flags;
        return described;
    }

    VARDESC Constant(const ConstantDescription& constant, std::size_t position) {
        VARDESC described{};
        // The id is the base plus the position, so the third constant gets 0x40000002.
        // ServedTypeInfo subtracts the base again to find the constant.
        described.memid = FirstConstantId + static_cast<MEMBERID>(position);
        VARIANT& value = records_.values.emplace_back();
        value.vt = VT_I4;
        value.lVal = constant.value;
        described.lpvarValue = &value;
        described.elemdescVar.tdesc.vt = VT_I4;
        described.varkind = VAR_CONST;
        return described;
    }

    void Fill(std::size_t index) {
        const TypeDescription& type = library_.types[index];
        // The slots before the interface's own: those of its base.
        std::size_t baseSlots = 0;
        // For a coclass the implemented list names the interfaces it offers, not a base, so it
        // adds no slots.
        if (!type.implemented.empty() && type.kind != TKIND_COCLASS)
            baseSlots = VtableSlots(*Resolve(library_, type.implemented.front().name));
        for (std::size_t i = 0; i < type.functions.size(); ++i)
            records_.functions.push_back(Function(type, type.functions[i], baseSlots, i));
        for (std::size_t i = 0; i < type.constants.size(); ++i)
            records_.constants.push_back(Constant(type.constants[i], i));
        for (const ImplementedType& implemented : type.implemented)
            records_.implemented.push_back(HandleOf(*Resolve(library_, implemented.name)));

        TYPEATTR& attributes = records_.attributes;
        attributes.guid = type.guid;
        attributes.lcid = library_.lcid;
        attributes.memidConstructor = MEMBERID_NIL;
        attributes.memidDestructor = MEMBERID_NIL;
        attributes.typekind = type.kind;
        attributes.cbSizeInstance = type.kind == TKIND_ENUM ? sizeof(std::int32_t) : sizeof(void*);
        attributes.cbAlignment = static_cast<WORD>(attributes.cbSizeInstance);
        attributes.cFuncs = static_cast<WORD>(type.functions.size());
        attributes.cVars = static_cast<WORD>(type.constants.size());
        attributes.cImplTypes = static_cast<WORD>(type.implemented.size());
        // Only a TKIND_INTERFACE adds its own functions to the table size; a dispatch interface
        // counts just the slots of its base.
        const std::size_t ownSlots = type.kind == TKIND_INTERFACE ? type.functions.size() : 0;
        attributes.cbSizeVft = static_cast<WORD>((baseSlots + ownSlots) * sizeof(void*));
        attributes.wTypeFlags = type.flags;
        attributes.wMajorVerNum = library_.majorVersion;
        attributes.wMinorVerNum = library_.minorVersion;
    }

private:
    const LibraryDescription& library_;
    TypeRecords& records_;
};

// Lets the check run inside the member initializer, so the constructor body sees only a
// description that passed.
LibraryDescription Validated(LibraryDescription library) {
    Validate(library);
    return library;
}
} // namespace

LibraryModel::LibraryModel(LibraryDescription library) : library_(Validated(std::move(library))) {
    attributes_.guid = library_.guid;
    attributes_.lcid = library_.lcid;
    attributes_.syskind = SYS_WIN64;
    attributes_.wMajorVerNum = library_.majorVersion;
    attributes_.wMinorVerNum = library_.minorVersion;
    attributes_.wLibFlags = library_.flags;
    for (std::size_t index = 0; index < library_.types.size(); ++index) {
        // Each TypeRecords sits behind its own pointer, so growing types_ does not move the
        // records. Their index equals that of the type in library_.types.
        auto& records = *types_.emplace_back(std::make_unique<TypeRecords>());
        RecordBuilder(library_, records).Fill(index);
    }
}

} // namespace orv::com::typelib
