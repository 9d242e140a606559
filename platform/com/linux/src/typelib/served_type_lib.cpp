/*
 * Serves a LibraryModel as an ITypeLib. Serve builds the model, which validates the description,
 * and wraps it in a ServedTypeLib. That object answers queries about the library directly and
 * creates a ServedTypeInfo for each type asked for, sharing the same model. Document is the common
 * end of the documentation calls of both classes.
 */
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "served_type_library.h"

namespace orv::com::typelib {

namespace {
constexpr std::u16string_view Source = u"ITypeLib";
}

// Each out parameter may be null and is then skipped. There is no help file or context to report,
// so those are cleared when asked for.
void Document(std::u16string_view name, std::u16string_view doc, BSTR* pBstrName,
              BSTR* pBstrDocString, DWORD* pdwHelpContext, BSTR* pBstrHelpFile) {
    // Allocate both before handing out either, so a failure leaks nothing.
    Bstr nameText = pBstrName ? Bstr(name) : Bstr();
    // An empty description is returned as a null BSTR, which COM callers treat as an empty string.
    Bstr docText = pBstrDocString && !doc.empty() ? Bstr(doc) : Bstr();
    if (pBstrName)
        *pBstrName = nameText.detach();
    if (pBstrDocString)
        *pBstrDocString = docText.detach();
    if (pdwHelpContext)
        *pdwHelpContext = 0;
    if (pBstrHelpFile)
        *pBstrHelpFile = nullptr;
}

UINT ServedTypeLib::GetTypeInfoCount() {
    return static_cast<UINT>(model_->typeCount());
}

HRESULT ServedTypeLib::GetTypeInfo(UINT index, ITypeInfo** ppTInfo) {
    if (!ppTInfo)
        return E_INVALIDARG;
    *ppTInfo = nullptr;
    if (index >= model_->typeCount())
        return TYPE_E_ELEMENTNOTFOUND;
    // Each call creates a new object, so two requests for one index give different pointers. The
    // object holds a reference to this library, which therefore outlives it.
    return Guarded(Source, [&] {
        *ppTInfo = MakeObject<ServedTypeInfo>(ComPtr<ITypeLib>(this), model_, index).detach();
    });
}

HRESULT ServedTypeLib::GetTypeInfoType(UINT index, TYPEKIND* pTKind) {
    if (!pTKind)
        return E_INVALIDARG;
    if (index >= model_->typeCount())
        return TYPE_E_ELEMENTNOTFOUND;
    *pTKind = model_->library().types[index].kind;
    return S_OK;
}

HRESULT ServedTypeLib::GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** ppTinfo) {
    if (!ppTinfo)
        return E_INVALIDARG;
    *ppTinfo = nullptr;
    const auto& types = model_->library().types;
    // GUID_NULL never matches, so a type without an id cannot be found this way. With duplicate
    // ids the first type wins.
    for (std::size_t index = 0; index < types.size(); ++index)
        if (types[index].guid == guid && !(guid == GUID_NULL))
            return GetTypeInfo(static_cast<UINT>(index), ppTinfo);
    return TYPE_E_ELEMENTNOTFOUND;
}

// Returns the model's own structure, shared by every caller, so it is to be read and not changed.
HRESULT ServedTypeLib::GetLibAttr(TLIBATTR** ppTLibAttr) {
    if (!ppTLibAttr)
        return E_INVALIDARG;
    *ppTLibAttr = model_->attributes();
    return S_OK;
}

HRESULT ServedTypeLib::GetTypeComp(ITypeComp** ppTComp) {
    if (ppTComp)
        *ppTComp = nullptr;
    return E_NOTIMPL;
}

HRESULT ServedTypeLib::GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString,
                                        DWORD* pdwHelpContext, BSTR* pBstrHelpFile) {
    const LibraryDescription& library = model_->library();
    // -1 stands for the library itself: with three types the valid range is -1 to 2. The sign is
    // tested before the cast, which would turn a negative index into a huge one.
    if (index < -1 || (index >= 0 && static_cast<std::size_t>(index) >= library.types.size()))
        return TYPE_E_ELEMENTNOTFOUND;
    const std::u16string& name = index == -1 ? library.name : library.types[index].name;
    const std::u16string& doc = index == -1 ? library.doc : library.types[index].doc;
    return Guarded(Source, [&] {
        Document(name, doc, pBstrName, pBstrDocString, pdwHelpContext, pBstrHelpFile);
    });
}

HRESULT ServedTypeLib::IsName(LPOLESTR, ULONG, BOOL*) {
    return E_NOTIMPL;
}

// Only the count is cleared, so a caller that ignores the error still sees zero matches.
HRESULT ServedTypeLib::FindName(LPOLESTR, ULONG, ITypeInfo**, MEMBERID*, USHORT* pcFound) {
    if (pcFound)
        *pcFound = 0;
    return E_NOTIMPL;
}

// The attributes live as long as the model; nothing to give back.
void ServedTypeLib::ReleaseTLibAttr(TLIBATTR*) {}

// Throws when the description is invalid, before any object exists. detach and attach pass the
// single reference on to the returned pointer without changing the count.
ComPtr<ITypeLib> Serve(LibraryDescription library) {
    return ComPtr<ITypeLib>::attach(
        MakeObject<ServedTypeLib>(std::make_shared<LibraryModel>(std::move(library))).detach());
}

} // namespace orv::com::typelib
