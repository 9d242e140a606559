// Arbitrary text written to Serialisation, the result read back and written
// to a second object. A write may fail only with the overflow error; what
// is read back must reproduce itself and every value it carries, the
// profile file path included.
#include "format/audio_format.h"
#include "fuzz_sandbox.h"
#include "orvcom/com_error.h"
#include "outside/text_services.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using orv::format::AudioFormat;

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
    orv::fuzz::RegisterInPrivateRegistry(orv::testing::RegisteredModules::Providers);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input as UTF-16 code units, any of them, NULs and lone surrogates included.
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);

    AudioFormat written(nullptr, nullptr);
    WriteAllowingOverflow(written, text);
    const std::u16string once = written.Serialisation().str();

    AudioFormat reread(nullptr, nullptr);
    WriteAllowingOverflow(reread, once);
    if (reread.Serialisation().view() != once || !SameValuesOfItsType(written, reread))
        abort();
    return 0;
}
