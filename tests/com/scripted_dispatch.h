// An IDispatch whose Invoke runs a function the test supplies, for objects
// with or without a default value and for event sinks.
#pragma once

#include "orvcom/com_object.h"

#include <functional>
#include <utility>

class ScriptedDispatch final : public orv::com::ComObject<IDispatch> {
public:
    using Script = std::function<HRESULT(DISPID dispid, REFIID riid, LCID lcid, WORD flags,
                                         DISPPARAMS* params, VARIANT* result)>;
    explicit ScriptedDispatch(Script script) : script_(std::move(script)) {}

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID,
                                            DISPID* ids) override {
        for (UINT i = 0; i < count; ++i)
            ids[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                     UINT*) override {
        return script_(dispid, riid, lcid, flags, params, result);
    }

private:
    Script script_;
};
