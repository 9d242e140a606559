// Activation of a real in-process server from its registered path: loading,
// the failures of modules that do not load or do not serve, and unloading by
// CoFreeUnusedLibraries once the module says it may go.
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "support/registry_sandbox.h"
#include "test_server.h"

#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <ostream>
#include <thread>

namespace {

namespace registry = orv::com::registry;
using orv::com::ComPtr;

const std::filesystem::path ServerPath = ORV_TEST_SERVER_PATH;
const std::filesystem::path NoExportsPath = ORV_TEST_NO_EXPORTS_PATH;

bool IsLoaded(const std::filesystem::path& module) {
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

template <class Entry> HRESULT CallExport(const std::filesystem::path& module, const char* name) {
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return E_FAIL;
    auto entry = reinterpret_cast<Entry>(dlsym(handle, name));
    const HRESULT result = entry ? entry() : E_FAIL;
    dlclose(handle);
    return result;
}

void RegisterClassAt(const CLSID& clsid, const std::filesystem::path& module) {
    registry::Write(orv::testing::ClassRegistrationValues(clsid, nullptr, u"Test object", module));
}

ComPtr<ITestObject> CreateTestObject() {
    ComPtr<ITestObject> object;
    EXPECT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_ITestObject,
                               object.put_void()),
              S_OK);
    return object;
}

LONG SquareOf(const ComPtr<ITestObject>& object, LONG value) {
    LONG result = 0;
    EXPECT_EQ(object->Square(value, &result), S_OK);
    return result;
}

class InprocServer : public ::testing::Test {
protected:
    void SetUp() override {
        CoFreeUnusedLibraries();
        ASSERT_FALSE(IsLoaded(ServerPath)) << "an earlier test left the server in use";
    }
    orv::testing::RegistrySandbox sandbox;
};

TEST_F(InprocServer, RegistersItsOwnPathAndIsCreatedByProgId) {
    ASSERT_EQ(CallExport<PFN_DllRegisterServer>(ServerPath, "DllRegisterServer"), S_OK);
    const auto path =
        registry::Read(u"CLSID\\" + orv::com::GuidText(CLSID_TestObject) + u"\\InprocServer32");
    ASSERT_TRUE(path);
    EXPECT_TRUE(std::filesystem::equivalent(std::string(path->begin(), path->end()), ServerPath));

    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(ProgID_TestObject, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestObject);
    auto object = CreateTestObject();
    ASSERT_TRUE(object);
    EXPECT_EQ(SquareOf(object, 12), 144);
}

TEST_F(InprocServer, UnregisteringRemovesItsClass) {
    ASSERT_EQ(CallExport<PFN_DllRegisterServer>(ServerPath, "DllRegisterServer"), S_OK);
    ASSERT_EQ(CallExport<PFN_DllRegisterServer>(ServerPath, "DllUnregisterServer"), S_OK);
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(ProgID_TestObject, &clsid), CO_E_CLASSSTRING);
    void* out = nullptr;
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_ITestObject, &out),
        REGDB_E_CLASSNOTREG);
}

TEST_F(InprocServer, StaysLoadedWhileItsObjectsLive) {
    RegisterClassAt(CLSID_TestObject, ServerPath);
    auto first = CreateTestObject();
    auto second = CreateTestObject();
    ASSERT_TRUE(first && second);
    CoFreeUnusedLibraries();
    ASSERT_TRUE(IsLoaded(ServerPath));
    first.reset();
    CoFreeUnusedLibraries();
    ASSERT_TRUE(IsLoaded(ServerPath));
    EXPECT_EQ(SquareOf(second, 5), 25);
    second.reset();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(IsLoaded(ServerPath));

    auto again = CreateTestObject();
    ASSERT_TRUE(again) << "an unloaded server loads again on demand";
    EXPECT_EQ(SquareOf(again, 6), 36);
}

TEST_F(InprocServer, StaysLoadedWhileItsFactoryIsLocked) {
    RegisterClassAt(CLSID_TestObject, ServerPath);
    auto lockServer = [](BOOL lock) {
        ComPtr<IClassFactory> factory;
        ASSERT_EQ(CoGetClassObject(CLSID_TestObject, CLSCTX_INPROC_SERVER, nullptr,
                                   IID_IClassFactory, factory.put_void()),
                  S_OK);
        ASSERT_EQ(factory->LockServer(lock), S_OK);
    };
    lockServer(1);
    CoFreeUnusedLibraries();
    EXPECT_TRUE(IsLoaded(ServerPath));
    lockServer(0);
    CoFreeUnusedLibraries();
    EXPECT_FALSE(IsLoaded(ServerPath));
}

TEST_F(InprocServer, PathGoesToTheLoaderAsGiven) {
    // Characters a shell would act on: the path must load and run nothing.
    const auto folder = sandbox.folder() / "dir with space;$(touch pwned)";
    std::filesystem::create_directories(folder);
    const auto copy = folder / "lib server's `x`.so";
    std::filesystem::copy_file(ServerPath, copy);
    RegisterClassAt(CLSID_TestObject, copy);
    {
        auto object = CreateTestObject();
        ASSERT_TRUE(object);
        EXPECT_EQ(SquareOf(object, 7), 49);
        EXPECT_TRUE(IsLoaded(copy));
    }
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    CoFreeUnusedLibraries();
    EXPECT_FALSE(IsLoaded(copy));
}

// How many class objects the loaded module at path has handed out.
long ClassObjectsGivenBy(const std::filesystem::path& module) {
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return -1;
    auto given = reinterpret_cast<long (*)()>(dlsym(handle, "TestServerClassObjectsGiven"));
    const long count = given ? given() : -1;
    dlclose(handle);
    return count;
}

TEST_F(InprocServer, KeepsItsClassObjectWhileTheRegistryEntryStaysAsItWas) {
    RegisterClassAt(CLSID_TestObject, ServerPath);
    for (LONG value = 1; value <= 3; ++value)
        EXPECT_EQ(SquareOf(CreateTestObject(), value), value * value);
    EXPECT_EQ(ClassObjectsGivenBy(ServerPath), 1);

    const auto copy = sandbox.folder() / "libcopy.so";
    std::filesystem::copy_file(ServerPath, copy);
    RegisterClassAt(CLSID_TestObject, copy);
    EXPECT_EQ(SquareOf(CreateTestObject(), 4), 16);
    EXPECT_EQ(ClassObjectsGivenBy(copy), 1) << "the entry names another module, which is asked";
    EXPECT_EQ(ClassObjectsGivenBy(ServerPath), 1);
    CoFreeUnusedLibraries();
    EXPECT_FALSE(IsLoaded(copy));
    EXPECT_FALSE(IsLoaded(ServerPath));
}

// Each thread keeps its own class objects: its module stays while any thread
// keeps one, whichever thread frees unused libraries, and goes once that
// thread has ended.
TEST_F(InprocServer, AThreadsClassObjectsKeepTheModuleUntilItEnds) {
    RegisterClassAt(CLSID_TestObject, ServerPath);
    std::latch created(1), freed(1);
    std::thread keeper([&] {
        EXPECT_EQ(SquareOf(CreateTestObject(), 3), 9);
        created.count_down();
        freed.wait();
    });
    created.wait();
    CoFreeUnusedLibraries();
    EXPECT_TRUE(IsLoaded(ServerPath));
    freed.count_down();
    keeper.join();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(IsLoaded(ServerPath));
}

// Modules that cannot serve a class, and the status each must give.
// A class the test server does not serve.
constexpr CLSID CLSID_Unserved = {
    0x5B0C3A4E, 0x2D1F, 0x4E6A, {0x9C, 0x7B, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x71}};

struct ModuleCase {
    const char* name;
    HRESULT status;
    std::function<void(const std::filesystem::path& sandbox)> registerClass;
    CLSID requested = CLSID_TestObject;
};
void PrintTo(const ModuleCase& c, std::ostream* out) {
    *out << c.name;
}

class InprocServerFailure : public ::testing::TestWithParam<ModuleCase> {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_P(InprocServerFailure, GivesItsStatusAndANullPointer) {
    GetParam().registerClass(sandbox.folder());
    void* out = reinterpret_cast<void*>(0x10);
    EXPECT_EQ(CoCreateInstance(GetParam().requested, nullptr, CLSCTX_INPROC_SERVER, IID_ITestObject,
                               &out),
              GetParam().status);
    EXPECT_EQ(out, nullptr);
    out = reinterpret_cast<void*>(0x10);
    EXPECT_EQ(CoGetClassObject(GetParam().requested, CLSCTX_INPROC_SERVER, nullptr,
                               IID_IClassFactory, &out),
              GetParam().status);
    EXPECT_EQ(out, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InprocServerFailure,
    ::testing::Values(ModuleCase{"MissingFile", CO_E_DLLNOTFOUND,
                                 [](const auto& folder) {
                                     RegisterClassAt(CLSID_TestObject, folder / "gone.so");
                                 }},
                      ModuleCase{"EmptyPath", CO_E_DLLNOTFOUND,
                                 [](const auto&) {
                                     RegisterClassAt(CLSID_TestObject, "");
                                 }},
                      ModuleCase{"NotASharedObject", CO_E_DLLNOTFOUND,
                                 [](const auto& folder) {
                                     std::ofstream(folder / "text.so") << "not a module\n";
                                     RegisterClassAt(CLSID_TestObject, folder / "text.so");
                                 }},
                      ModuleCase{"NoClassObjectExport", CO_E_ERRORINDLL,
                                 [](const auto&) {
                                     RegisterClassAt(CLSID_TestObject, NoExportsPath);
                                 }},
                      ModuleCase{"ClassTheModuleDoesNotServe", CLASS_E_CLASSNOTAVAILABLE,
                                 // The registry claims the server's file for a class it lacks.
                                 [](const auto&) { RegisterClassAt(CLSID_Unserved, ServerPath); },
                                 CLSID_Unserved}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
