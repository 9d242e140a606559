#include "support/edited_events.h"

#include "orvane/interface_id.h"
#include "orvcom/com_object.h"

#include <stdexcept>

namespace orv::testing {

namespace {

class EditedSink final : public com::ComObject<IDispatch> {
public:
    explicit EditedSink(EditedEvents::Listener listener) : listener_(std::move(listener)) {}

    std::vector<VARIANT_BOOL> values;
    int faults = 0;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags,
                                     DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override {
        if (member != DISPID___CAudioFormat_Edited || flags != DISPATCH_METHOD || !parameters ||
            parameters->cArgs != 1 || parameters->cNamedArgs != 0 ||
            parameters->rgvarg[0].vt != VT_BOOL) {
            ++faults;
            return DISP_E_MEMBERNOTFOUND;
        }
        values.push_back(parameters->rgvarg[0].boolVal);
        if (listener_)
            listener_(parameters->rgvarg[0].boolVal);
        return S_OK;
    }

private:
    ~EditedSink() override = default;
    EditedEvents::Listener listener_;
};

} // namespace

struct EditedEvents::Connection {
    com::ComPtr<IConnectionPoint> point;
    com::ComPtr<EditedSink> sink;
    DWORD cookie = 0;
};

EditedEvents::EditedEvents(_CAudioFormat& format, Listener listener)
    : connection_(std::make_unique<Connection>()) {
    connection_->sink = com::MakeObject<EditedSink>(std::move(listener));
    const auto container = com::ComPtr<_CAudioFormat>(&format).query<IConnectionPointContainer>();
    if (!container ||
        FAILED(container->FindConnectionPoint(DIID___CAudioFormat, connection_->point.put())) ||
        FAILED(connection_->point->Advise(connection_->sink.get(), &connection_->cookie)))
        throw std::runtime_error("the object offers no Edited connection");
}

EditedEvents::~EditedEvents() {
    connection_->point->Unadvise(connection_->cookie);
}

std::vector<VARIANT_BOOL>& EditedEvents::values() {
    return connection_->sink->values;
}

int EditedEvents::faults() const {
    return connection_->sink->faults;
}

} // namespace orv::testing
