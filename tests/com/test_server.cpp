// A tiny in-process server: one class, the four standard exports, an
// unload answer that follows its live objects and factory locks, and a count
// of the class objects it has handed out.
#include "test_server.h"

#include "orvcom/class_factory.h"
#include "orvcom/com_error.h"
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

const ClassEntry Classes[] = {{&CLSID_TestObject, &CreateInstanceOf<TestObject>}};
const ServerClass Registration{CLSID_TestObject, ProgID_TestObject, u"Test object"};

std::atomic<long> classObjectsGiven{0};

} // namespace

STDAPI DllGetClassObject(const CLSID* rclsid, const IID* riid, void** ppv) {
    const HRESULT status = GetClassObjectFrom(Classes, rclsid, riid, ppv);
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
    return Guarded(u"test server", [] {
        const auto path = ThisModulePath();
        registry::Write(ServerClassValues(Registration, path));
    });
}

STDAPI DllUnregisterServer() {
    return Guarded(u"test server", [] { registry::RemoveTrees(ServerClassKeys(Registration)); });
}
