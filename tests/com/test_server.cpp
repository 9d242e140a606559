// A tiny in-process server: one class, the four standard exports, and an
// unload answer that follows its live objects and factory locks.
#include "test_server.h"

#include "orvcom/class_factory.h"
#include "orvcom/com_error.h"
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

const ClassEntry Classes[] = {{&CLSID_TestObject, &CreateInstanceOf<TestObject>}};
const ServerClass Registration{CLSID_TestObject, ProgID_TestObject, u"Test object"};

} // namespace

STDAPI DllGetClassObject(const CLSID* rclsid, const IID* riid, void** ppv) {
    return GetClassObjectFrom(Classes, rclsid, riid, ppv);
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
