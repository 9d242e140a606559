/*
 * Answers ITypeInfo calls for one type out of the shared model. Structure queries return pointers
 * straight into the prebuilt records, so nothing is allocated and the release methods have nothing
 * to do. Name and documentation queries read the description instead and allocate new strings for
 * the caller. References to other types are followed through the owning library or, for handles
 * with the high bit, through the standard one. Operations that are not supported return E_NOTIMPL.
 */
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "references.h"
#include "served_type_library.h"

#include <algorithm>

namespace orv::com::typelib {

namespace {
constexpr std::u16string_view Source = u"ITypeInfo";

// Clears each out parameter the caller passed.
template <class... Out> [[nodiscard]] HRESULT NotImplemented(Out*... outs) {
    ((outs ? void(*outs = {}) : void()), ...);
    return E_NOTIMPL;
}
} // namespace

HRESULT ServedTypeInfo::GetTypeAttr(TYPEATTR** ppTypeAttr) {
    if (!ppTypeAttr)
        return E_INVALIDARG;
    *ppTypeAttr = &records().attributes;
    return S_OK;
}

HRESULT ServedTypeInfo::GetTypeComp(ITypeComp** ppTComp) {
    return NotImplemented(ppTComp);
}

// The pointer leads into the shared records, so callers must treat the structure as read-only and
// must not free it. The out parameter is cleared first, so a bad index leaves null.
HRESULT ServedTypeInfo::GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) {
    if (!ppFuncDesc)
        return E_INVALIDARG;
    *ppFuncDesc = nullptr;
    if (index >= records().functions.size())
        return TYPE_E_ELEMENTNOTFOUND;
    *ppFuncDesc = &records().functions[index];
    return S_OK;
}

HRESULT ServedTypeInfo::GetVarDesc(UINT index, VARDESC** ppVarDesc) {
    if (!ppVarDesc)
        return E_INVALIDARG;
    *ppVarDesc = nullptr;
    if (index >= records().constants.size())
        return TYPE_E_ELEMENTNOTFOUND;
    *ppVarDesc = &records().constants[index];
    return S_OK;
}

HRESULT ServedTypeInfo::GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) {
    if (!rgBstrNames || !pcNames)
        return E_INVALIDARG;
    *pcNames = 0;
    std::vector<std::u16string_view> names;
    const auto& functions = type().functions;
    // Several functions can share a dispid, as the accessors of a property do; the first one in
    // the description supplies the names.
    const auto function = std::find_if(functions.begin(), functions.end(),
                                       [&](const auto& f) { return f.dispid == memid; });
    const auto constant = memid - FirstConstantId;
    if (function != functions.end()) {
        // The member name comes first and the parameters follow in order, so Move(x, y) yields
        // Move, x, y.
        names.push_back(function->name);
        for (const ParamDescription& param : function->params)
            names.push_back(param.name);
    } else if (constant >= 0 && static_cast<std::size_t>(constant) < type().constants.size()) {
        names.push_back(type().constants[constant].name);
    } else {
        return TYPE_E_ELEMENTNOTFOUND;
    }
    return Guarded(Source, [&] {
        // A short array gets only the first names: with room for 2 of 3, two are stored and
        // *pcNames becomes 2.
        const std::size_t count = std::min<std::size_t>(cMaxNames, names.size());
        // All strings are allocated before any is handed over. If one allocation fails, the Bstr
        // objects free the rest and the caller's array stays untouched.
        std::vector<Bstr> texts;
        for (std::size_t i = 0; i < count; ++i)
            texts.emplace_back(names[i]);
        for (std::size_t i = 0; i < count; ++i)
            rgBstrNames[i] = texts[i].detach();
        *pcNames = static_cast<UINT>(count);
    });
}

HRESULT ServedTypeInfo::GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) {
    if (!pRefType)
        return E_INVALIDARG;
    if (index >= records().implemented.size())
        return TYPE_E_ELEMENTNOTFOUND;
    *pRefType = records().implemented[index];
    return S_OK;
}

HRESULT ServedTypeInfo::GetImplTypeFlags(UINT index, INT* pImplTypeFlags) {
    if (!pImplTypeFlags)
        return E_INVALIDARG;
    if (index >= type().implemented.size())
        return TYPE_E_ELEMENTNOTFOUND;
    *pImplTypeFlags = type().implemented[index].flags;
    return S_OK;
}

// The first name is a member (a function or a constant), the others name
// parameters of that member, answered with their positions.
HRESULT ServedTypeInfo::GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId) {
    if (!rgszNames || !pMemId)
        return E_INVALIDARG;
    if (cNames == 0)
        return S_OK;
    // MEMBERID_NIL marks a name as not found. Names that fail keep it, so the caller can tell
    // which ones were unknown.
    std::fill(pMemId, pMemId + cNames, MEMBERID_NIL);
    const std::u16string_view member = rgszNames[0] ? rgszNames[0] : u"";
    const TypeDescription& described = type();
    for (std::size_t i = 0; i < described.constants.size(); ++i)
        if (SameName(described.constants[i].name, member))
            pMemId[0] = FirstConstantId + static_cast<MEMBERID>(i);
    // Kept apart from pMemId[0] because a function's dispid may itself equal MEMBERID_NIL.
    bool found = pMemId[0] != MEMBERID_NIL;
    bool allFound = true;
    for (const FunctionDescription& function : described.functions) {
        if (!SameName(function.name, member))
            continue;
        // The first function of that name supplies the id, and a constant found above takes
        // precedence over it.
        if (!found)
            pMemId[0] = function.dispid;
        found = true;
    }
    for (UINT n = 1; n < cNames; ++n) {
        const std::u16string_view name = rgszNames[n] ? rgszNames[n] : u"";
        // Every function with the member's name is searched, since accessors of one property can
        // have different parameters. The first match wins: for Move(x, y) with dispid 7, the names
        // Move and y give 7 and 1.
        for (const FunctionDescription& function : described.functions) {
            if (!SameName(function.name, member))
                continue;
            for (std::size_t p = 0; p < function.params.size(); ++p)
                if (pMemId[n] == MEMBERID_NIL && SameName(function.params[p].name, name))
                    pMemId[n] = static_cast<MEMBERID>(p);
        }
        allFound = allFound && pMemId[n] != MEMBERID_NIL;
    }
    // One unknown name fails the whole call, though the ids that were found stay in the array.
    return found && allFound ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT ServedTypeInfo::Invoke(void*, MEMBERID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

HRESULT ServedTypeInfo::GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString,
                                         DWORD* pdwHelpContext, BSTR* pBstrHelpFile) {
    const TypeDescription& described = type();
    const std::u16string* name = nullptr;
    const std::u16string* doc = nullptr;
    // MEMBERID_NIL asks about the type itself. Setting name here also keeps the searches below
    // from replacing the answer.
    if (memid == MEMBERID_NIL) {
        name = &described.name;
        doc = &described.doc;
    }
    for (const FunctionDescription& function : described.functions)
        if (!name && function.dispid == memid) {
            name = &function.name;
            doc = &function.doc;
        }
    const auto constant = memid - FirstConstantId;
    if (!name && constant >= 0 && static_cast<std::size_t>(constant) < described.constants.size()) {
        name = &described.constants[constant].name;
        doc = &described.constants[constant].doc;
    }
    if (!name)
        return TYPE_E_ELEMENTNOTFOUND;
    return Guarded(Source, [&] {
        Document(*name, *doc, pBstrName, pBstrDocString, pdwHelpContext, pBstrHelpFile);
    });
}

HRESULT ServedTypeInfo::GetDllEntry(MEMBERID, INVOKEKIND, BSTR* pBstrDllName, BSTR* pBstrName,
                                    WORD* pwOrdinal) {
    return NotImplemented(pBstrDllName, pBstrName, pwOrdinal);
}

HRESULT ServedTypeInfo::GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) {
    if (!ppTInfo)
        return E_INVALIDARG;
    *ppTInfo = nullptr;
    // Undoes HandleOf: 0x80000001 is type 1 of the standard library, while 1 is type 1 of the
    // library that owns this type.
    if (hRefType & StandardReferenceBit)
        return Guarded(Source, [&] {
            ThrowIfFailed(
                StandardTypeLib()->GetTypeInfo(hRefType & ~StandardReferenceBit, ppTInfo));
        });
    return owner_->GetTypeInfo(hRefType, ppTInfo);
}

HRESULT ServedTypeInfo::AddressOfMember(MEMBERID, INVOKEKIND, void** ppv) {
    return NotImplemented(ppv);
}

HRESULT ServedTypeInfo::CreateInstance(IUnknown*, REFIID, void** ppvObj) {
    return NotImplemented(ppvObj);
}

HRESULT ServedTypeInfo::GetMops(MEMBERID, BSTR* pBstrMops) {
    return NotImplemented(pBstrMops);
}

HRESULT ServedTypeInfo::GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) {
    if (!ppTLib)
        return E_INVALIDARG;
    // Hands out the library object that created this type information, so the caller gets the same
    // ITypeLib back.
    owner_.copyTo(ppTLib);
    if (pIndex)
        *pIndex = static_cast<UINT>(index_);
    return S_OK;
}

// The records live as long as the model; nothing to give back.
void ServedTypeInfo::ReleaseTypeAttr(TYPEATTR*) {}
// Callers still pair each GetFuncDesc with this call, as ITypeInfo requires; the record remains
// valid for other holders.
void ServedTypeInfo::ReleaseFuncDesc(FUNCDESC*) {}
void ServedTypeInfo::ReleaseVarDesc(VARDESC*) {}

} // namespace orv::com::typelib
