#include "wma_profile.h"

#include <utility>

namespace orv::providers {

namespace {

// Every built-in profile with sound is 16-bit; one without has no wave format.
WmaProfile Profile(std::u16string name, std::u16string description, LONG sampleRate, LONG channels,
                   LONG bitRate) {
    return {.name = std::move(name),
            .description = std::move(description),
            .sampleRate = sampleRate,
            .channels = channels,
            .bitsPerSample = channels > 0 ? 16 : 0,
            .bitRate = bitRate};
}

// Numbers 17 to 24 are the profiles that the type library's enWMAProfiles
// names; hosts store those numbers, so entries are only ever appended.
WmaProfileSet MakeBuiltInProfiles() {
    // name, description, samples per second, channels, bit rate; then the number
    return {
        Profile(u"Audio for answering machines",
                u"Telephone-quality speech for recorded messages: 8 kHz mono, 5 kbit/s.", 8000, 1,
                5000), // 1
        Profile(u"Audio for lecture notes",
                u"Clear speech for recorded talks and lessons: 11 kHz mono, 8 kbit/s.", 11025, 1,
                8000), // 2
        Profile(u"Audio for handheld recorders",
                u"Speech and ambient sound from small recorders: 16 kHz mono, 12 kbit/s.", 16000, 1,
                12000), // 3
        Profile(u"Audio for shortwave relays",
                u"Talk and light music for relayed broadcasts: 22 kHz mono, 20 kbit/s.", 22050, 1,
                20000), // 4
        Profile(u"Audio for internet radio, low band",
                u"Music streams for slow connections: 22 kHz stereo, 32 kbit/s.", 22050, 2,
                32000), // 5
        Profile(u"Audio for internet radio, high band",
                u"Music streams for fast connections: 32 kHz stereo, 48 kbit/s.", 32000, 2,
                48000), // 6
        Profile(u"Video with speech, small window",
                u"A small picture with a speech track: 8 kHz mono audio at 8 kbit/s.", 8000, 1,
                8000), // 7
        Profile(u"Audio for podcasts, mono",
                u"Spoken programmes with music beds: 44.1 kHz mono, 48 kbit/s.", 44100, 1,
                48000), // 8
        Profile(u"Audio for podcasts, stereo",
                u"Spoken programmes with stereo music: 44.1 kHz stereo, 48 kbit/s.", 44100, 2,
                48000), // 9
        Profile(u"Presentation with video, medium window",
                u"Slides or a speaker on screen: 22 kHz stereo audio at 32 kbit/s.", 22050, 2,
                32000), // 10
        Profile(u"Audio for music previews",
                u"Short samples of music for shop pages: 44.1 kHz stereo, 80 kbit/s.", 44100, 2,
                80000), // 11
        Profile(u"Audio for archive masters",
                u"Long-term storage of finished recordings: 48 kHz stereo, 192 kbit/s.", 48000, 2,
                192000), // 12
        Profile(u"Silent VIDEO loop", u"Moving pictures only, without a sound track.", 0, 0,
                0), // 13
        Profile(u"Audio for studio monitoring",
                u"Checking mixes away from the studio: 48 kHz stereo, 160 kbit/s.", 48000, 2,
                160000), // 14
        Profile(u"Audio for surround previews",
                u"Six-channel mixes for home cinema previews: 48 kHz, 256 kbit/s.", 48000, 6,
                256000), // 15
        Profile(u"Audio for broadband streaming",
                u"Music streams for cable and fibre connections: 44.1 kHz stereo, 160 kbit/s.",
                44100, 2, 160000), // 16
        Profile(u"Speech, narrow band",
                u"Intelligible speech at the lowest rate: 8 kHz mono, 6.5 kbit/s.", 8000, 1,
                6500), // 17
        Profile(u"FM radio quality over dial-up, mono",
                u"Radio-like sound for 28.8 kbit/s modems: 22 kHz mono, 28.8 kbit/s.", 22050, 1,
                28800), // 18
        Profile(u"FM radio quality over dial-up, stereo",
                u"Radio-like stereo for 28.8 kbit/s modems: 22 kHz stereo, 28.8 kbit/s.", 22050, 2,
                28800), // 19
        Profile(u"FM radio quality over fast dial-up, stereo",
                u"Radio-like stereo for 56 kbit/s modems: 32 kHz stereo, 56 kbit/s.", 32000, 2,
                56000), // 20
        Profile(u"Audio for ISDN lines, stereo",
                u"Stereo music over a single ISDN channel: 32 kHz stereo, 64 kbit/s.", 32000, 2,
                64000), // 21
        Profile(u"Near-CD quality, stereo",
                u"Close to compact disc sound at a small size: 44.1 kHz stereo, 64 kbit/s.", 44100,
                2, 64044), // 22
        Profile(u"CD quality, stereo", u"Compact disc sound for music: 44.1 kHz stereo, 96 kbit/s.",
                44100, 2, 96000), // 23
        Profile(
            u"Transparent CD quality, stereo",
            u"Indistinguishable from compact disc for most listeners: 44.1 kHz stereo, 128 kbit/s.",
            44100, 2, 128000), // 24
        Profile(u"Audio for broadcast archives",
                u"Programme archives at broadcast sample rate: 48 kHz stereo, 128 kbit/s.", 48000,
                2, 128000), // 25
        Profile(u"Video for home movies",
                u"Family films for sharing: 44.1 kHz stereo audio at 96 kbit/s.", 44100, 2,
                96000), // 26
        Profile(u"Audio for high-fidelity listening",
                u"Music for good speakers and headphones: 44.1 kHz stereo, 192 kbit/s.", 44100, 2,
                192000), // 27
        Profile(u"video for large screens",
                u"Full-screen pictures with a rich sound track: 48 kHz stereo audio at 128 kbit/s.",
                48000, 2, 128000), // 28
    };
}

} // namespace

std::shared_ptr<const WmaProfileSet> BuiltInProfiles() {
    static const auto profiles = std::make_shared<const WmaProfileSet>(MakeBuiltInProfiles());
    return profiles;
}

} // namespace orv::providers
