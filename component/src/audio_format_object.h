// The creatable CAudioFormat: the _CAudioFormat vtable and its dispatch
// twin, the Edited event source with the class information that names it,
// and the boundary around format::AudioFormat:
// error information, out parameters and the apartment rule, for every member.
#pragma once

#include "format/audio_format.h"
#include "format/component_internal.h"
#include "orvcom/com_object.h"
#include "orvcom/event_connections.h"
#include "orvcom/member_boundary.h"
#include "orvcom/owning_thread.h"

namespace orv::component {

class AudioFormatObject final : public com::ComObject<_CAudioFormat, IConnectionPointContainer,
                                                      IProvideClassInfo2, ISupportErrorInfo>,
                                public format::ChooserFlagsAccess {
public:
    AudioFormatObject();

    // A new object with the defaults of a fresh CAudioFormat.
    static com::ComPtr<_CAudioFormat> Create();
    [[nodiscard]] static HRESULT CreateInstance(REFIID riid, void** ppv);

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames,
                                            LCID lcid, DISPID* rgDispId) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                     DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                     EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    // _CAudioFormat
#define ORVANE_CAUDIOFORMAT_SLOT_END override
    ORVANE_CAUDIOFORMAT_SLOTS
#undef ORVANE_CAUDIOFORMAT_SLOT_END

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

    // IProvideClassInfo2: the class CAudioFormat and its events __CAudioFormat
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override;
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD dwGuidKind, GUID* pGUID) override;

    // ISupportErrorInfo
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;

    // ChooserFlagsAccess
    LONG ChooserFlags() const override {
        return format_.ChooserFlags();
    }
    void StoreChooserFlags(LONG flags) override {
        format_.SetChooserFlags(flags);
    }

private:
    ~AudioFormatObject() override = default;

    void RaiseEdited(VARIANT_BOOL value);

    static constexpr std::u16string_view Source = u"Orvane.CAudioFormat";

    // Runs body as one call of a host, on the creating thread only: the
    // object stays alive through any event it raises, and a failure becomes a
    // status plus error information.
    template <class Body> [[nodiscard]] HRESULT Call(Body&& body) {
        const com::ComPtr<_CAudioFormat> keepAlive(this);
        return com::Guarded(Source, [&] {
            thread_.check();
            body();
        });
    }
    // The same for a call that gives body's value through `result`.
    template <class T, class Body> [[nodiscard]] HRESULT Read(T* result, Body&& body) {
        const com::ComPtr<_CAudioFormat> keepAlive(this);
        return com::GuardedResult(Source, result, [&] {
            thread_.check();
            return body();
        });
    }

    const com::OwningThread thread_;
    com::EventConnections connections_;
    format::AudioFormat format_;
};

} // namespace orv::component
