// The registry of a test on Windows: the system's, cleared of this system's
// classes when the sandbox starts and ends (the tests take turns with it);
// modules loaded by the system's loader.
#include "orvcom/com_error.h"
#include "orvcom/ole_text.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "orvcom/text.h"
#include "outside/create.h"
#include "support/registry_sandbox.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace orv::testing {

namespace {

bool IsOrvaneName(const std::wstring& name) {
    return name.size() > 7 && _wcsnicmp(name.c_str(), L"Orvane.", 7) == 0;
}

// Every key that this system's classes can leave: the ProgIDs "Orvane.*" and
// the classes they name, the known classes, the type library and its
// interfaces. Wine's activation reads the machine's classes directly, so a
// test cannot be given a registry of its own; it gets one without any of
// ours instead.
void RemoveOrvaneKeys() {
    std::vector<std::u16string> keys;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (RegEnumKeyExW(HKEY_CLASSES_ROOT, i, name, &length, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS)
            break;
        if (!IsOrvaneName(name))
            continue;
        const std::u16string progId(com::TextOf(name, length));
        keys.push_back(progId);
        if (const auto clsid = com::registry::Read(progId + u"\\CLSID"))
            keys.push_back(u"CLSID\\" + *clsid);
    }
    for (const CLSID* clsid :
         {&CLSID_CAudioFormat, &CLSID_AudioCodecComponent, &CLSID_WmaProfileComponent,
          &CLSID_FileServices, &CLSID_TextServices, &CLSID_ListControlServices})
        keys.push_back(u"CLSID\\" + com::GuidText(*clsid));
    keys.push_back(u"TypeLib\\" + com::GuidText(LIBID_Orvane));
    keys.push_back(u"Interface\\" + com::GuidText(IID__CAudioFormat));
    keys.push_back(u"Interface\\" + com::GuidText(DIID___CAudioFormat));
    com::registry::RemoveTrees(keys);
}

} // namespace

RegistrySandbox::RegistrySandbox() {
    RemoveOrvaneKeys();
}

RegistrySandbox::~RegistrySandbox() {
    try {
        RemoveOrvaneKeys();
    } catch (const com::ComError&) {
        // A registry that cannot be cleaned fails the next sandbox instead.
    }
}

void RegisterModule(const std::filesystem::path& module) {
    HMODULE handle = LoadLibraryW(module.c_str());
    if (!handle)
        throw std::runtime_error("cannot load " + com::Utf16ToUtf8(com::PathText(module)));
    auto registerServer = reinterpret_cast<PFN_DllRegisterServer>(
        reinterpret_cast<void*>(GetProcAddress(handle, "DllRegisterServer")));
    if (!registerServer)
        throw std::runtime_error(com::Utf16ToUtf8(com::PathText(module)) +
                                 " exports no DllRegisterServer");
    if (const HRESULT hr = registerServer(); FAILED(hr))
        throw std::runtime_error("cannot register " + com::Utf16ToUtf8(com::PathText(module)) +
                                 ": " + com::ComError(hr, {}).what());
}

} // namespace orv::testing
