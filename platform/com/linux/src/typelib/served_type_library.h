// ITypeLib and ITypeInfo over a shared library model.
#pragma once

#include "model.h"
#include "orvcom/com_object.h"

#include <memory>

namespace orv::com::typelib {

// Keeps only a share of the model, so the model lives at least as long as this object and any
// other holder of a share can outlive it.
class ServedTypeLib final : public ComObject<ITypeLib> {
public:
    // Moves the caller's share in without a null check, so the model must exist.
    explicit ServedTypeLib(std::shared_ptr<LibraryModel> model) : model_(std::move(model)) {}

    UINT STDMETHODCALLTYPE GetTypeInfoCount() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoType(UINT index, TYPEKIND* pTKind) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** ppTinfo) override;
    HRESULT STDMETHODCALLTYPE GetLibAttr(TLIBATTR** ppTLibAttr) override;
    HRESULT STDMETHODCALLTYPE GetTypeComp(ITypeComp** ppTComp) override;
    // By the ITypeLib contract an index of -1 asks for the library itself, which is why this index
    // is signed while the type lookups above take a UINT.
    HRESULT STDMETHODCALLTYPE GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString,
                                               DWORD* pdwHelpContext, BSTR* pBstrHelpFile) override;
    HRESULT STDMETHODCALLTYPE IsName(LPOLESTR szNameBuf, ULONG lHashVal, BOOL* pfName) override;
    HRESULT STDMETHODCALLTYPE FindName(LPOLESTR szNameBuf, ULONG lHashVal, ITypeInfo** ppTInfo,
                                       MEMBERID* rgMemId, USHORT* pcFound) override;
    // Counterpart of GetLibAttr: under the COM contract a caller hands the structure back to the
    // object that gave it out instead of freeing it.
    void STDMETHODCALLTYPE ReleaseTLibAttr(TLIBATTR* pTLibAttr) override;

private:
    std::shared_ptr<LibraryModel> model_;
};

// One type of the library, named by its position in the model. Nothing of the description is
// copied in: type() and records() look it up in the shared model on each call.
class ServedTypeInfo final : public ComObject<ITypeInfo> {
public:
    // The index is stored unchecked and type() subscripts with it directly, so it must be below
    // the number of types in the model's library.
    ServedTypeInfo(ComPtr<ITypeLib> owner, std::shared_ptr<LibraryModel> model, std::size_t index)
        : owner_(std::move(owner)), model_(std::move(model)), index_(index) {}

    HRESULT STDMETHODCALLTYPE GetTypeAttr(TYPEATTR** ppTypeAttr) override;
    HRESULT STDMETHODCALLTYPE GetTypeComp(ITypeComp** ppTComp) override;
    HRESULT STDMETHODCALLTYPE GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) override;
    HRESULT STDMETHODCALLTYPE GetVarDesc(UINT index, VARDESC** ppVarDesc) override;
    HRESULT STDMETHODCALLTYPE GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames,
                                       UINT* pcNames) override;
    HRESULT STDMETHODCALLTYPE GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) override;
    HRESULT STDMETHODCALLTYPE GetImplTypeFlags(UINT index, INT* pImplTypeFlags) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames,
                                            MEMBERID* pMemId) override;
    HRESULT STDMETHODCALLTYPE Invoke(void* pvInstance, MEMBERID memid, WORD wFlags,
                                     DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                     EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
    // By the ITypeInfo contract MEMBERID_NIL asks for the type's own documentation instead of a
    // member's.
    HRESULT STDMETHODCALLTYPE GetDocumentation(MEMBERID memid, BSTR* pBstrName,
                                               BSTR* pBstrDocString, DWORD* pdwHelpContext,
                                               BSTR* pBstrHelpFile) override;
    HRESULT STDMETHODCALLTYPE GetDllEntry(MEMBERID memid, INVOKEKIND invKind, BSTR* pBstrDllName,
                                          BSTR* pBstrName, WORD* pwOrdinal) override;
    HRESULT STDMETHODCALLTYPE GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE AddressOfMember(MEMBERID memid, INVOKEKIND invKind,
                                              void** ppv) override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                             void** ppvObj) override;
    HRESULT STDMETHODCALLTYPE GetMops(MEMBERID memid, BSTR* pBstrMops) override;
    HRESULT STDMETHODCALLTYPE GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) override;
    void STDMETHODCALLTYPE ReleaseTypeAttr(TYPEATTR* pTypeAttr) override;
    void STDMETHODCALLTYPE ReleaseFuncDesc(FUNCDESC* pFuncDesc) override;
    void STDMETHODCALLTYPE ReleaseVarDesc(VARDESC* pVarDesc) override;

private:
    // Returns a reference into the model, which stays good only while model_ or another share
    // keeps the model alive.
    const TypeDescription& type() const { return model_->library().types[index_]; }
    // Const here covers only this object's fields: the records belong to the shared model and can
    // be changed through the reference.
    TypeRecords& records() const { return model_->records(index_); }

    // Counted reference to the library object, so that object survives for as long as a client
    // holds one of its types, even after the client has released the library.
    ComPtr<ITypeLib> owner_;
    std::shared_ptr<LibraryModel> model_;
    // Zero-based, and the same number selects both the description and its records.
    std::size_t index_;
};

// Writes name and doc through the optional out pointers of a GetDocumentation;
// an empty doc string reads as a null BSTR.
void Document(std::u16string_view name, std::u16string_view doc, BSTR* pBstrName,
              BSTR* pBstrDocString, DWORD* pdwHelpContext, BSTR* pBstrHelpFile);

} // namespace orv::com::typelib
