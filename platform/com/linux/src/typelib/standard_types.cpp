// The standard interfaces every library may name as a base or a parameter
// type, described as the OLE automation library publishes them.
#include "references.h"

namespace orv::com::typelib {

namespace {
// Builds a type without a user type name, so vt must not be VT_USERDEFINED. Each indirection is
// one pointer level: Plain(VT_VOID, 2) describes void**.
ValueType Plain(VARTYPE vt, std::uint8_t indirections = 0) {
    return {vt, {}, indirections};
}

// No default value is given, so PARAMFLAG_FHASDEFAULT has to stay out of the flags; validation
// demands that the two agree.
ParamDescription In(std::u16string name, ValueType type) {
    return {std::move(name), std::move(type), PARAMFLAG_FIN, std::nullopt};
}
ParamDescription Out(std::u16string name, ValueType type) {
    return {std::move(name), std::move(type), PARAMFLAG_FOUT, std::nullopt};
}

FunctionDescription Restricted(std::u16string name, DISPID dispid,
                               std::vector<ParamDescription> params, ValueType result) {
    return {std::move(name),      dispid, INVOKE_FUNC, std::move(params), std::move(result),
            FUNCFLAG_FRESTRICTED, {}};
}

// Records such as GUID, DISPPARAMS and EXCEPINFO travel as untyped pointers.
const ValueType Untyped = Plain(VT_VOID, 1);
const ValueType Status = Plain(VT_HRESULT);

// Reads Untyped and Status, which are filled during static initialisation, so the first call has
// to come after that.
LibraryDescription Describe() {
    // The functions stand in vtable order, slots 0 to 2, and must keep it.
    TypeDescription unknown{
        TKIND_INTERFACE,
        u"IUnknown",
        IID_IUnknown,
        {},
        TYPEFLAG_FHIDDEN,
        {},
        {Restricted(u"QueryInterface", 0x60000000,
                    {In(u"riid", Untyped), Out(u"ppvObj", Plain(VT_VOID, 2))}, Status),
         Restricted(u"AddRef", 0x60000001, {}, Plain(VT_UI4)),
         Restricted(u"Release", 0x60000002, {}, Plain(VT_UI4))},
        {}};
    // The base is found by name in this same library. Its three slots come first, so these four
    // functions take slots 3 to 6. Their ids start at 0x60010000 and so cannot collide with the
    // inherited ones at 0x60000000.
    TypeDescription dispatch{
        TKIND_INTERFACE,
        u"IDispatch",
        IID_IDispatch,
        {},
        0,
        {{u"IUnknown", 0}},
        {Restricted(u"GetTypeInfoCount", 0x60010000, {Out(u"pctinfo", Plain(VT_UINT, 1))}, Status),
         Restricted(u"GetTypeInfo", 0x60010001,
                    {In(u"itinfo", Plain(VT_UINT)), In(u"lcid", Plain(VT_UI4)),
                     Out(u"pptinfo", Plain(VT_VOID, 2))},
                    Status),
         Restricted(u"GetIDsOfNames", 0x60010002,
                    {In(u"riid", Untyped), In(u"rgszNames", Plain(VT_I1, 2)),
                     In(u"cNames", Plain(VT_UINT)), In(u"lcid", Plain(VT_UI4)),
                     Out(u"rgdispid", Plain(VT_I4, 1))},
                    Status),
         Restricted(u"Invoke", 0x60010003,
                    {In(u"dispidMember", Plain(VT_I4)), In(u"riid", Untyped),
                     In(u"lcid", Plain(VT_UI4)), In(u"wFlags", Plain(VT_UI2)),
                     In(u"pdispparams", Untyped), Out(u"pvarResult", Plain(VT_VARIANT, 1)),
                     Out(u"pexcepinfo", Untyped), Out(u"puArgErr", Plain(VT_UINT, 1))},
                    Status)},
        {}};
    return {u"stdole",
            {0x00020430, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
            2,
            0,
            0,
            0,
            u"OLE Automation",
            {std::move(unknown), std::move(dispatch)}};
}
} // namespace

// Built on the first call, once even when threads race for it, and the reference stays valid until
// static objects are destroyed.
const LibraryDescription& StandardTypes() {
    static const LibraryDescription library = Describe();
    return library;
}

// Callers get their own counted reference to one shared object. If Serve throws, the static stays
// unset and the next call tries again.
ComPtr<ITypeLib> StandardTypeLib() {
    static const ComPtr<ITypeLib> library = Serve(StandardTypes());
    return library;
}

} // namespace orv::com::typelib
