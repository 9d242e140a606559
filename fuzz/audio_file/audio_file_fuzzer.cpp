// Arbitrary bytes as an audio file, read by ReadFromAudioFile through the
// registered providers. The first byte picks the file name's extension, the
// rest is the file, read as it is and, when it holds Ogg pages, again with
// each page's checksum made right, so that the Ogg reader is reached beyond
// its checksum. A read either gives False and changes nothing, or True
// with the type of the extension; the one error it may end with is the
// overflow of values derived from what the file claims. What was read must
// then describe itself and give a byte rate without crashing the encoders.
#include "format/audio_format.h"
#include "fuzz_sandbox.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "support/host_values.h"
#include "support/ogg_pages.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using orv::format::AudioFormat;

struct Extension {
    std::string_view text;
    LONG formatType;
};

// Written in mixed case: the match ignores case.
constexpr std::array Extensions = {
    Extension{"wav", ft_WAV}, Extension{"MP3", ft_MP3}, Extension{"ogg", ft_OGG},
    Extension{"Wma", ft_WMA}, Extension{"mp2", ft_MP2}, Extension{"txt", FT_NONE},
};

// What a host would read of the object, but for the profile file.
orv::testing::HostValues ValuesOf(const AudioFormat& f) {
    return {f.FormatType(),   f.SampleRate(), f.Channels(),      f.BitRate(),
            f.WAVFormatTag(), f.WMAProfile(), f.BitsPerSample(), f.Edited()};
}

using orv::fuzz::Require;

// Runs the call; true when it ended with one of the allowed errors, and an
// abort for any other.
template <class Call> bool EndedWith(std::initializer_list<HRESULT> allowed, Call call) {
    try {
        call();
        return false;
    } catch (const orv::com::ComError& error) {
        for (const HRESULT status : allowed)
            if (error.status() == status)
                return true;
        std::abort();
    }
}

void ReadAsAudioFile(const Extension& extension, std::string_view bytes) {
    const auto path = orv::fuzz::ScratchFolder() / ("input." + std::string(extension.text));
    orv::fuzz::WriteFile(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());

    int events = 0;
    AudioFormat format([&](VARIANT_BOOL) { ++events; }, nullptr);
    const orv::testing::HostValues before = ValuesOf(format);
    bool read = false;
    const bool overflowed = EndedWith({CTL_E_OVERFLOW}, [&] {
        read = format.ReadFromAudioFile(orv::com::Bstr(orv::com::Utf8ToUtf16(path.string())).get());
    });
    const orv::testing::HostValues after = ValuesOf(format);
    // The type is written first, and a fresh object's values cannot overflow.
    if (overflowed) {
        Require(after.formatType == extension.formatType);
        return;
    }
    if (!read || after == before) {
        Require(after == before && events == 0);
        return;
    }
    Require(after.formatType == extension.formatType);
    Require(events >= 1 && events <= 5);
    Require(after.edited == VARIANT_TRUE);
    Require(after.wmaProfile == before.wmaProfile);

    // Profile 0 has no description or byte rate; every other type has both.
    if (after.formatType == ft_WMA)
        return;
    EndedWith({}, [&] { format.Description().value(); });
    EndedWith({}, [&] { format.Serialisation(); });
    EndedWith({CTL_E_OVERFLOW, CTL_E_ILLEGALFUNCTIONCALL},
              [&] { format.BytesPerSecond().value(); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::fuzz::RegisterInPrivateRegistry(orv::testing::RegisteredModules::Providers);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Extension& extension = Extensions[data[0] % Extensions.size()];
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    ReadAsAudioFile(extension, bytes);
    if (bytes.find("OggS") != std::string::npos) {
        orv::testing::ResealOggPages(bytes);
        ReadAsAudioFile(extension, bytes);
    }
    return 0;
}
