// Loading and unloading in-process servers, as the documented activation of
// an InprocServer32 module does it: the module is loaded by its registered
// path, asked through DllGetClassObject, kept loaded, and unloaded by
// CoFreeUnusedLibraries only when its DllCanUnloadNow answers S_OK. Each
// thread, an apartment of its own, keeps the class objects it was given, so
// that its later creations ask neither the loader nor the module again; a
// module is never unloaded while some thread keeps one of them. Paths go
// straight to the dynamic loader, never through a shell. A module finds its
// own path from the loader's record of it, too.
#include "class_objects.h"
#include "orvcom/com_error.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "orvcom/text.h"

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace orv::com::activation {

namespace {

struct Module {
    void* handle;
    PFN_DllGetClassObject getClassObject;
    PFN_DllCanUnloadNow canUnloadNow; // null when the module does not say
    unsigned callsInProgress = 0;     // a module is never unloaded under a call
    unsigned keptClassObjects = 0;    // nor while a thread keeps one of its class objects
};

// By the path text registered for them, so that a lookup converts nothing.
struct LoadedModules {
    std::mutex mutex;
    std::map<std::u16string, Module, std::less<>> byPath;
};

LoadedModules& Loaded() {
    static LoadedModules modules;
    return modules;
}

// The class objects this thread was given, each with the module path that
// was registered for its class.
class KeptClassObjects {
public:
    KeptClassObjects() = default;
    KeptClassObjects(const KeptClassObjects&) = delete;
    KeptClassObjects& operator=(const KeptClassObjects&) = delete;
    ~KeptClassObjects() { Clear(); }

    ComPtr<IUnknown> Find(std::u16string_view path, REFCLSID clsid) const {
        for (const Kept& kept : kept_)
            if (kept.clsid == clsid && kept.path == path)
                return kept.classObject;
        return nullptr;
    }

    // For a module entered by this thread, so it is loaded.
    void Keep(std::u16string_view path, REFCLSID clsid, ComPtr<IUnknown> classObject) {
        LoadedModules& modules = Loaded();
        {
            std::lock_guard lock(modules.mutex);
            ++modules.byPath.find(path)->second.keptClassObjects;
        }
        kept_.push_back({clsid, std::u16string(path), std::move(classObject)});
    }

    // Each class object is released before its module may go.
    void Clear() {
        std::vector<Kept> released = std::exchange(kept_, {});
        for (Kept& kept : released) {
            kept.classObject = nullptr;
            LoadedModules& modules = Loaded();
            std::lock_guard lock(modules.mutex);
            --modules.byPath.find(kept.path)->second.keptClassObjects;
        }
    }

private:
    struct Kept {
        CLSID clsid;
        std::u16string path;
        ComPtr<IUnknown> classObject;
    };
    std::vector<Kept> kept_;
};

thread_local KeptClassObjects keptClassObjects;

[[noreturn]] void FailWithModule(HRESULT status, std::u16string_view path, std::string_view what) {
    throw ComError(status, u"The module " + std::u16string(path) + u" " + Utf8ToUtf16(what));
}

// The loader's reason without the path it starts with, which the message names already.
std::string LoaderReason(const std::string& path) {
    std::string_view reason = ::dlerror();
    if (reason.starts_with(path + ": "))
        reason.remove_prefix(path.size() + 2);
    return std::string(reason);
}

template <class Function> Function Export(void* handle, const char* name) {
    return reinterpret_cast<Function>(::dlsym(handle, name));
}

// The module for path, loaded if needed, with one more call in progress.
// dlopen runs the module's initialisers, which may call back into activation,
// so it runs outside the lock; the loader gives both racers the same module.
PFN_DllGetClassObject EnterModule(std::u16string_view path) {
    LoadedModules& modules = Loaded();
    {
        std::lock_guard lock(modules.mutex);
        if (auto found = modules.byPath.find(path); found != modules.byPath.end()) {
            ++found->second.callsInProgress;
            return found->second.getClassObject;
        }
    }
    const std::string systemPath = Utf16ToPath(path);
    void* handle = ::dlopen(systemPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        FailWithModule(CO_E_DLLNOTFOUND, path,
                       "cannot be loaded (" + LoaderReason(systemPath) +
                           "); run `orvane register`");
    auto entry = Export<PFN_DllGetClassObject>(handle, "DllGetClassObject");
    if (!entry) {
        ::dlclose(handle);
        FailWithModule(CO_E_ERRORINDLL, path, "exports no DllGetClassObject");
    }
    bool alreadyLoaded = false;
    PFN_DllGetClassObject getClassObject = nullptr;
    {
        std::lock_guard lock(modules.mutex);
        auto [it, inserted] = modules.byPath.try_emplace(
            std::u16string(path),
            Module{handle, entry, Export<PFN_DllCanUnloadNow>(handle, "DllCanUnloadNow")});
        alreadyLoaded = !inserted;
        ++it->second.callsInProgress;
        getClassObject = it->second.getClassObject;
    }
    // Another thread loaded it meanwhile: keep one loader reference per path.
    if (alreadyLoaded)
        ::dlclose(handle);
    return getClassObject;
}

void LeaveModule(std::u16string_view path) {
    LoadedModules& modules = Loaded();
    std::lock_guard lock(modules.mutex);
    --modules.byPath.find(path)->second.callsInProgress;
}

} // namespace

ComPtr<IUnknown> ClassObjectFromModule(std::u16string_view path, REFCLSID clsid) {
    if (auto kept = keptClassObjects.Find(path, clsid))
        return kept;
    const PFN_DllGetClassObject getClassObject = EnterModule(path);
    ComPtr<IUnknown> classObject;
    const HRESULT result = getClassObject(&clsid, &IID_IUnknown, classObject.put_void());
    if (SUCCEEDED(result))
        keptClassObjects.Keep(path, clsid, classObject);
    LeaveModule(path);
    if (SUCCEEDED(result))
        return classObject;
    if (result == CLASS_E_CLASSNOTAVAILABLE)
        FailWithModule(result, path,
                       "does not serve class " + Utf16ToUtf8(GuidText(clsid)) +
                           ", which is registered to it; run `orvane register`");
    ThrowIfFailed(result);
    return nullptr;
}

void FreeUnusedModules() {
    keptClassObjects.Clear();
    std::vector<void*> unloaded;
    {
        LoadedModules& modules = Loaded();
        std::lock_guard lock(modules.mutex);
        std::erase_if(modules.byPath, [&](const auto& entry) {
            const Module& module = entry.second;
            if (module.callsInProgress != 0 || module.keptClassObjects != 0 ||
                !module.canUnloadNow || module.canUnloadNow() != S_OK)
                return false;
            unloaded.push_back(module.handle);
            return true;
        });
    }
    // The modules' finalisers run outside the lock; they may call back in.
    for (void* handle : unloaded)
        ::dlclose(handle);
}

} // namespace orv::com::activation

namespace orv::com {

std::filesystem::path ModulePathOf(const void* address) {
    Dl_info info{};
    if (!::dladdr(address, &info) || !info.dli_fname || !*info.dli_fname)
        throw ComError(E_FAIL, u"The module's path cannot be found");
    // Other processes read the path, so it must not depend on this one's folder.
    return std::filesystem::absolute(info.dli_fname).lexically_normal();
}

} // namespace orv::com
