// A tiny in-process server: one class, the four standard exports, and an
// unload answer that follows its live objects and factory locks.
#include "test_server.h"

#include "orvcom/class_factory.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"

namespace {

using namespace orv::com;

class TestObject final : public ComObject<ITestObject> {
public:
    HRESULT STDMETHODCALLTYPE Square(LONG value, LONG* result) override {
        if (!result)
            return E_POINTER;
        *result = value * value;
        return S_OK;
    }
};

const ModuleClass Classes[] = {
    {&CLSID_TestObject, ProgID_TestObject, u"Test object", &CreateInstanceOf<TestObject>}};
const ServerModule Module = {1, 0, Classes};

} // namespace

ORV_SERVER_EXPORTS(Module, u"test server")
