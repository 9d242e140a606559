// A tiny in-process server: one class, the four standard exports, an
// unload answer that follows its live objects and factory locks, and a count
// of the class objects it has handed out.
#include "test_server.h"

#include "orvcom/class_factory.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"

#include <atomic>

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

std::atomic<long> classObjectsGiven{0};

} // namespace

STDAPI DllGetClassObject(const CLSID* rclsid, const IID* riid, void** ppv) {
    const HRESULT status = GetClassObjectFrom(Module.classes, rclsid, riid, ppv);
    if (SUCCEEDED(status))
        ++classObjectsGiven;
    return status;
}

ORV_EXTERN_C ORV_API long TestServerClassObjectsGiven() {
    return classObjectsGiven;
}

STDAPI DllCanUnloadNow() {
    return ModuleLocks() == 0 ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer() {
    return Guarded(u"test server", [] { RegisterServer(Module, ThisModulePath()); });
}

STDAPI DllUnregisterServer() {
    return Guarded(u"test server", [] { UnregisterServer(Module); });
}
