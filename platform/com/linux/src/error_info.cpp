#include "orvcom/error_info.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/com_object.h"

#include <string>

namespace {

using orv::com::AllocBstr;
using orv::com::ComObject;
using orv::com::ComPtr;

std::u16string CopyText(LPOLESTR text) {
    return text ? std::u16string(text) : std::u16string();
}

class ErrorObject final : public ComObject<IErrorInfo, ICreateErrorInfo> {
public:
    HRESULT STDMETHODCALLTYPE GetGUID(GUID* pGUID) override {
        if (!pGUID)
            return E_POINTER;
        *pGUID = guid_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSource(BSTR* out) override { return Give(source_, out); }
    HRESULT STDMETHODCALLTYPE GetDescription(BSTR* out) override { return Give(description_, out); }
    HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* out) override { return Give(helpFile_, out); }
    HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* out) override {
        if (!out)
            return E_POINTER;
        *out = helpContext_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetGUID(REFGUID rguid) override {
        guid_ = rguid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSource(LPOLESTR text) override {
        source_ = CopyText(text);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDescription(LPOLESTR text) override {
        description_ = CopyText(text);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHelpFile(LPOLESTR text) override {
        helpFile_ = CopyText(text);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHelpContext(DWORD context) override {
        helpContext_ = context;
        return S_OK;
    }

private:
    [[nodiscard]] static HRESULT Give(const std::u16string& text, BSTR* out) {
        if (!out)
            return E_POINTER;
        *out = AllocBstr(text);
        return S_OK;
    }

    GUID guid_ = GUID_NULL;
    std::u16string source_;
    std::u16string description_;
    std::u16string helpFile_;
    DWORD helpContext_ = 0;
};

// One slot per thread, as the platform keeps it.
thread_local ComPtr<IErrorInfo> threadError;

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo) {
    if (!pperrinfo)
        return E_POINTER;
    *pperrinfo = new (std::nothrow) ErrorObject();
    return *pperrinfo ? S_OK : E_OUTOFMEMORY;
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* perrinfo) {
    threadError = ComPtr<IErrorInfo>(perrinfo);
    return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** pperrinfo) {
    if (!pperrinfo)
        return E_POINTER;
    *pperrinfo = threadError.detach();
    return *pperrinfo ? S_OK : S_FALSE;
}
