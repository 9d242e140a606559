// How the library gets its outside components: by ProgID through the class
// registry, a new instance per use; the service objects once per thread.
#pragma once

#include "orvcom/com_ptr.h"
#include "orvcom/outcome.h"
#include "outside/audio_codec_component.h"
#include "outside/file_services.h"
#include "outside/list_control_services.h"
#include "outside/text_services.h"
#include "outside/wma_profile_component.h"

#include <string_view>

namespace orv::outside {

// Throws run-time error 429 when the class is not registered or will not create.
com::ComPtr<IUnknown> CreateByProgId(const char16_t* progId, REFIID iid);

template <class I> com::ComPtr<I> Create(const char16_t* progId) {
    return com::ComPtr<I>::attach(static_cast<I*>(
        static_cast<void*>(CreateByProgId(progId, com::InterfaceId<I>()).detach())));
}

inline com::ComPtr<IAudioCodecComponent> CreateAudioCodec() {
    return Create<IAudioCodecComponent>(ProgID_AudioCodecComponent);
}
inline com::ComPtr<IWmaProfileComponent> CreateWmaProfiles() {
    return Create<IWmaProfileComponent>(ProgID_WmaProfileComponent);
}

// Whether an empty profile file path is handed to LoadProfileFile (the
// derived values) or stands for the built-in profiles without a call (the
// description, the byte rate and the dialog's profile list).
enum class EmptyProfileFile { Loaded, Skipped };

// A new WMA profile component pointed at profileFile, and at profile too.
// Throws when the component cannot be created; a failing call of the
// component comes back as the Outcome's status, with the error information
// the component gave.
com::Outcome<com::ComPtr<IWmaProfileComponent>> OpenWmaProfiles(std::u16string_view profileFile,
                                                                EmptyProfileFile empty);
com::Outcome<com::ComPtr<IWmaProfileComponent>>
OpenWmaProfile(LONG profile, std::u16string_view profileFile, EmptyProfileFile empty);

// The calling thread's service objects, created on first use.
IFileServices& FileServices();
ITextServices& TextServices();
IListControlServices& ListControlServices();

} // namespace orv::outside
