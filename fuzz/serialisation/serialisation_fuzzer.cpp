// Arbitrary text written to Serialisation, the result read back and written
// to a second object. A write may fail only with the overflow error; what
// is read back must reproduce itself and every value it carries, the
// profile file path included.
#include "format/audio_format.h"
#include "orvcom/class_factory.h"
#include "orvcom/com_error.h"
#include "orvcom/registry.h"
#include "orvcom/runtime.h"
#include "orvcom/server_registration.h"
#include "outside/text_services.h"
#include "providers/provider_classes.h"

#include <cstdint>
#include <cstring>
#include <stdlib.h>
#include <string>

namespace {

using orv::format::AudioFormat;

// The text service, registered for this process only, in a private registry.
void RegisterTextServices() {
    static char folder[] = "/tmp/orvane-fuzz-XXXXXX";
    if (!mkdtemp(folder))
        abort();
    setenv("XDG_DATA_HOME", folder, 1);
    orv::com::registry::Write({{std::u16string(ProgID_TextServices) + u"\\CLSID", u"",
                                orv::com::GuidText(CLSID_TextServices)}});
    auto factory = orv::com::MakeObject<orv::com::ClassFactory>(orv::providers::CreateTextServices);
    DWORD cookie = 0;
    if (FAILED(CoRegisterClassObject(CLSID_TextServices, factory.get(), CLSCTX_INPROC_SERVER,
                                     REGCLS_MULTIPLEUSE, &cookie)))
        abort();
}

// Overflow is the one failure a text may cause, from a number or from the
// values derived after the write.
void WriteAllowingOverflow(AudioFormat& format, const std::u16string& text) {
    try {
        format.SetSerialisation(text);
    } catch (const orv::com::ComError& error) {
        if (error.status() != CTL_E_OVERFLOW)
            abort();
    }
}

bool SameValuesOfItsType(const AudioFormat& a, const AudioFormat& b) {
    if (a.FormatType() != b.FormatType())
        return false;
    switch (a.FormatType()) {
    case ft_WAV:
        return a.SampleRate() == b.SampleRate() && a.Channels() == b.Channels() &&
               a.WAVFormatTag() == b.WAVFormatTag();
    case ft_WMA:
        return a.WMAProfile() == b.WMAProfile() && a.WMAPrxFile() == b.WMAPrxFile();
    case ft_MP3:
    case ft_OGG:
    case ft_MP2:
        return a.SampleRate() == b.SampleRate() && a.Channels() == b.Channels() &&
               a.BitRate() == b.BitRate();
    default:
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterTextServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input as UTF-16 code units, any of them, NULs and lone surrogates included.
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);

    AudioFormat written(nullptr, nullptr);
    WriteAllowingOverflow(written, text);
    const std::u16string once = written.Serialisation();

    AudioFormat reread(nullptr, nullptr);
    WriteAllowingOverflow(reread, once);
    if (reread.Serialisation() != once || !SameValuesOfItsType(written, reread))
        abort();
    return 0;
}
