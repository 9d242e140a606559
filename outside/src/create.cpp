#include "outside/create.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/create_by_prog_id.h"

namespace orv::outside {

// Every failure is error 429, as hosts expect; its description adds what
// activation said (which module or registry file, and what to do).
com::ComPtr<IUnknown> CreateByProgId(const char16_t* progId, REFIID iid) {
    com::ComPtr<IUnknown> instance;
    const HRESULT status =
        com::CreateInstanceByProgId(progId, CLSCTX_INPROC_SERVER, iid, instance.put_void());
    if (SUCCEEDED(status) && instance)
        return instance;
    std::u16string description =
        std::u16string(com::RuntimeErrorText(com::RuntimeError::CantCreateObject)) + u": " + progId;
    try {
        com::ThrowIfFailed(status);
    } catch (const com::ComError& error) {
        description += u": " + error.description();
    }
    com::ThrowRuntimeError(com::RuntimeError::CantCreateObject, std::move(description));
}

com::Outcome<com::ComPtr<IWmaProfileComponent>> OpenWmaProfiles(std::u16string_view profileFile,
                                                                EmptyProfileFile empty) {
    auto profiles = CreateWmaProfiles();
    if (!profileFile.empty() || empty == EmptyProfileFile::Loaded)
        if (const HRESULT status = profiles->LoadProfileFile(com::Bstr(profileFile).get());
            FAILED(status))
            return com::PassedOn{status};
    return profiles;
}

com::Outcome<com::ComPtr<IWmaProfileComponent>>
OpenWmaProfile(LONG profile, std::u16string_view profileFile, EmptyProfileFile empty) {
    auto profiles = OpenWmaProfiles(profileFile, empty);
    if (profiles.failed())
        return profiles;
    if (const HRESULT status = profiles.value()->SelectProfile(profile); FAILED(status))
        return com::PassedOn{status};
    return profiles;
}

namespace {
// A failed creation is not remembered: the next use tries again.
template <class I> I& ThreadService(com::ComPtr<I>& slot, const char16_t* progId) {
    if (!slot)
        slot = Create<I>(progId);
    return *slot;
}
} // namespace

IFileServices& FileServices() {
    thread_local com::ComPtr<IFileServices> service;
    return ThreadService(service, ProgID_FileServices);
}

ITextServices& TextServices() {
    thread_local com::ComPtr<ITextServices> service;
    return ThreadService(service, ProgID_TextServices);
}

IListControlServices& ListControlServices() {
    thread_local com::ComPtr<IListControlServices> service;
    return ThreadService(service, ProgID_ListControlServices);
}

} // namespace orv::outside
