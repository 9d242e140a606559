// acmFormatSuggest with a null driver handle: what the PCM converter and the
// IMA ADPCM codec suggest, and what they refuse.
#include "orvacm/acm.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr DWORD kTagChannelsRate = ACM_FORMATSUGGESTF_WFORMATTAG | ACM_FORMATSUGGESTF_NCHANNELS |
                                   ACM_FORMATSUGGESTF_NSAMPLESPERSEC;
constexpr BYTE kUntouched = 0xEE;

WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits = 16) {
    const auto blockAlign = static_cast<WORD>(channels * bits / 8);
    return {WAVE_FORMAT_PCM, channels, rate, rate * blockAlign, blockAlign, bits, 0};
}

// A destination buffer larger than any format, marked so that every byte the
// call writes shows.
struct Destination {
    Destination() { bytes.fill(kUntouched); }
    Destination(WORD tag, WORD channels, DWORD rate, WORD bits = 0) : Destination() {
        // Only the 16 bytes that the flags can name are set.
        const WAVEFORMATEX request{tag, channels, rate, 0, 0, bits, 0};
        std::memcpy(bytes.data(), &request, sizeof(PCMWAVEFORMAT));
    }
    WAVEFORMATEX* record() { return reinterpret_cast<WAVEFORMATEX*>(bytes.data()); }
    IMAADPCMWAVEFORMAT ima() const {
        IMAADPCMWAVEFORMAT format;
        std::memcpy(&format, bytes.data(), sizeof format);
        return format;
    }
    WAVEFORMATEX header() const { return ima().wfx; }
    bool UntouchedFrom(std::size_t offset) const {
        for (std::size_t i = offset; i < bytes.size(); ++i)
            if (bytes[i] != kUntouched)
                return false;
        return true;
    }

    std::array<BYTE, 32> bytes;
};

MMRESULT Suggest(WAVEFORMATEX source, Destination& destination, DWORD flags,
                 DWORD size = sizeof(IMAADPCMWAVEFORMAT)) {
    return acmFormatSuggest(nullptr, &source, destination.record(), size, flags);
}

struct PcmCase {
    DWORD rate;
    WORD channels;
    DWORD avgBytesPerSec;
    WORD blockAlign;
};

TEST(FormatSuggest, PcmKeepsTheRequestedRateAndChannels) {
    const PcmCase cases[] = {
        {8000, 1, 16000, 2},  {11025, 2, 44100, 4},  {22050, 1, 44100, 2},  {33075, 2, 132300, 4},
        {44100, 1, 88200, 2}, {44100, 2, 176400, 4}, {48000, 2, 192000, 4}, {96000, 1, 192000, 2},
    };
    for (const PcmCase& c : cases) {
        Destination destination(WAVE_FORMAT_PCM, c.channels, c.rate);
        ASSERT_EQ(Suggest(Pcm(c.channels, c.rate), destination, kTagChannelsRate), MMSYSERR_NOERROR)
            << c.rate << " Hz, " << c.channels << " channels";
        const WAVEFORMATEX format = destination.header();
        EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
        EXPECT_EQ(format.nChannels, c.channels);
        EXPECT_EQ(format.nSamplesPerSec, c.rate);
        EXPECT_EQ(format.nAvgBytesPerSec, c.avgBytesPerSec) << c.rate << " Hz";
        EXPECT_EQ(format.nBlockAlign, c.blockAlign);
        EXPECT_EQ(format.wBitsPerSample, 16);
        EXPECT_EQ(format.cbSize, 0);
        EXPECT_TRUE(destination.UntouchedFrom(sizeof(WAVEFORMATEX)));
    }
}

struct ImaCase {
    DWORD rate;
    WORD channels;
    WORD blockAlign;
    WORD samplesPerBlock;
    DWORD avgBytesPerSec;
};

TEST(FormatSuggest, ImaAdpcmTakesTheBlockSizesOfThePublishedFormat) {
    const ImaCase cases[] = {
        {.rate = 8000,
         .channels = 1,
         .blockAlign = 256,
         .samplesPerBlock = 505,
         .avgBytesPerSec = 4055},
        {.rate = 8000,
         .channels = 2,
         .blockAlign = 512,
         .samplesPerBlock = 505,
         .avgBytesPerSec = 8110},
        {.rate = 11025,
         .channels = 1,
         .blockAlign = 256,
         .samplesPerBlock = 505,
         .avgBytesPerSec = 5588},
        {.rate = 11025,
         .channels = 2,
         .blockAlign = 512,
         .samplesPerBlock = 505,
         .avgBytesPerSec = 11177},
        {.rate = 22050,
         .channels = 1,
         .blockAlign = 512,
         .samplesPerBlock = 1017,
         .avgBytesPerSec = 11100},
        {.rate = 22050,
         .channels = 2,
         .blockAlign = 1024,
         .samplesPerBlock = 1017,
         .avgBytesPerSec = 22201},
        {.rate = 44100,
         .channels = 1,
         .blockAlign = 1024,
         .samplesPerBlock = 2041,
         .avgBytesPerSec = 22125},
        {.rate = 44100,
         .channels = 2,
         .blockAlign = 2048,
         .samplesPerBlock = 2041,
         .avgBytesPerSec = 44251},
    };
    for (const ImaCase& c : cases) {
        Destination destination(WAVE_FORMAT_IMA_ADPCM, c.channels, c.rate);
        ASSERT_EQ(Suggest(Pcm(c.channels, c.rate), destination, kTagChannelsRate), MMSYSERR_NOERROR)
            << c.rate << " Hz, " << c.channels << " channels";
        const IMAADPCMWAVEFORMAT format = destination.ima();
        EXPECT_EQ(format.wfx.wFormatTag, WAVE_FORMAT_IMA_ADPCM);
        EXPECT_EQ(format.wfx.nChannels, c.channels);
        EXPECT_EQ(format.wfx.nSamplesPerSec, c.rate);
        EXPECT_EQ(format.wfx.nBlockAlign, c.blockAlign) << c.rate << " Hz";
        EXPECT_EQ(format.wSamplesPerBlock, c.samplesPerBlock) << c.rate << " Hz";
        EXPECT_EQ(format.wfx.nAvgBytesPerSec, c.avgBytesPerSec) << c.rate << " Hz";
        EXPECT_EQ(format.wfx.wBitsPerSample, 4);
        EXPECT_EQ(format.wfx.cbSize, 2);
        EXPECT_TRUE(destination.UntouchedFrom(sizeof(IMAADPCMWAVEFORMAT)));
    }
}

struct Refused {
    const char* what;
    WAVEFORMATEX source;
    WORD tag;
    WORD channels;
    DWORD rate;
    WORD bits;
    DWORD flags;
};

TEST(FormatSuggest, NoDriverNoSuggestionAndNothingWritten) {
    const Refused refused[] = {
        {.what = "tag without driver",
         .source = Pcm(2, 44100),
         .tag = 0x0002,
         .channels = 2,
         .rate = 44100,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "MPEG layer 3 tag",
         .source = Pcm(2, 44100),
         .tag = 0x0055,
         .channels = 2,
         .rate = 44100,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "PCM below the rates",
         .source = Pcm(1, 4000),
         .tag = WAVE_FORMAT_PCM,
         .channels = 1,
         .rate = 4000,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "PCM above the rates",
         .source = Pcm(2, 192000),
         .tag = WAVE_FORMAT_PCM,
         .channels = 2,
         .rate = 192000,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "PCM with 3 channels",
         .source = Pcm(3, 44100),
         .tag = WAVE_FORMAT_PCM,
         .channels = 3,
         .rate = 44100,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "PCM with 0 channels",
         .source = Pcm(0, 44100),
         .tag = WAVE_FORMAT_PCM,
         .channels = 0,
         .rate = 44100,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "PCM of 24 bits",
         .source = Pcm(2, 44100, 24),
         .tag = WAVE_FORMAT_PCM,
         .channels = 2,
         .rate = 44100,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "IMA ADPCM at 48 kHz",
         .source = Pcm(2, 48000),
         .tag = WAVE_FORMAT_IMA_ADPCM,
         .channels = 2,
         .rate = 48000,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "IMA ADPCM at 33.075 kHz",
         .source = Pcm(1, 33075),
         .tag = WAVE_FORMAT_IMA_ADPCM,
         .channels = 1,
         .rate = 33075,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "IMA ADPCM with 3 channels",
         .source = Pcm(3, 22050),
         .tag = WAVE_FORMAT_IMA_ADPCM,
         .channels = 3,
         .rate = 22050,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "IMA ADPCM of 8 bits",
         .source = Pcm(1, 22050),
         .tag = WAVE_FORMAT_IMA_ADPCM,
         .channels = 1,
         .rate = 22050,
         .bits = 8,
         .flags = kTagChannelsRate | ACM_FORMATSUGGESTF_WBITSPERSAMPLE},
        {.what = "IMA ADPCM changing the rate",
         .source = Pcm(1, 22050),
         .tag = WAVE_FORMAT_IMA_ADPCM,
         .channels = 1,
         .rate = 11025,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "IMA ADPCM changing the channels",
         .source = Pcm(2, 22050),
         .tag = WAVE_FORMAT_IMA_ADPCM,
         .channels = 1,
         .rate = 22050,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "source block size wrong",
         .source = {WAVE_FORMAT_PCM, 2, 44100, 176400, 2, 16, 0},
         .tag = WAVE_FORMAT_PCM,
         .channels = 2,
         .rate = 44100,
         .bits = 0,
         .flags = kTagChannelsRate},
        {.what = "source byte rate wrong",
         .source = {WAVE_FORMAT_PCM, 2, 44100, 176401, 4, 16, 0},
         .tag = WAVE_FORMAT_PCM,
         .channels = 2,
         .rate = 44100,
         .bits = 0,
         .flags = kTagChannelsRate},
    };
    for (const Refused& call : refused) {
        Destination destination(call.tag, call.channels, call.rate, call.bits);
        const Destination before = destination;
        EXPECT_EQ(Suggest(call.source, destination, call.flags), ACMERR_NOTPOSSIBLE) << call.what;
        EXPECT_EQ(destination.bytes, before.bytes) << call.what;
    }
}

TEST(FormatSuggest, OpenFieldsFollowTheSource) {
    Destination anything;
    ASSERT_EQ(Suggest(Pcm(1, 22050), anything, 0), MMSYSERR_NOERROR);
    const WAVEFORMATEX same = anything.header();
    EXPECT_EQ(same.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(same.nChannels, 1);
    EXPECT_EQ(same.nSamplesPerSec, 22050u);
    EXPECT_EQ(same.wBitsPerSample, 16);

    Destination eightBit(0, 0, 0, 8);
    ASSERT_EQ(Suggest(Pcm(2, 11025), eightBit, ACM_FORMATSUGGESTF_WBITSPERSAMPLE),
              MMSYSERR_NOERROR);
    const WAVEFORMATEX narrowed = eightBit.header();
    EXPECT_EQ(narrowed.wBitsPerSample, 8);
    EXPECT_EQ(narrowed.nBlockAlign, 2);
    EXPECT_EQ(narrowed.nAvgBytesPerSec, 22050u);

    Destination resampled(WAVE_FORMAT_PCM, 2, 48000);
    ASSERT_EQ(Suggest(Pcm(1, 44100), resampled, kTagChannelsRate), MMSYSERR_NOERROR);
    EXPECT_EQ(resampled.header().nAvgBytesPerSec, 192000u);
}

TEST(FormatSuggest, ImaAdpcmSourceDecodesToPcm) {
    Destination compressed(WAVE_FORMAT_IMA_ADPCM, 2, 22050);
    ASSERT_EQ(Suggest(Pcm(2, 22050), compressed, kTagChannelsRate), MMSYSERR_NOERROR);
    IMAADPCMWAVEFORMAT source = compressed.ima();

    Destination decoded;
    ASSERT_EQ(acmFormatSuggest(nullptr, &source.wfx, decoded.record(), sizeof(WAVEFORMATEX), 0),
              MMSYSERR_NOERROR);
    const WAVEFORMATEX pcm = decoded.header();
    EXPECT_EQ(pcm.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(pcm.nChannels, 2);
    EXPECT_EQ(pcm.nSamplesPerSec, 22050u);
    EXPECT_EQ(pcm.wBitsPerSample, 16);
    EXPECT_EQ(pcm.nAvgBytesPerSec, 88200u);

    source.wSamplesPerBlock = 1000;
    Destination refused;
    EXPECT_EQ(acmFormatSuggest(nullptr, &source.wfx, refused.record(), sizeof(WAVEFORMATEX), 0),
              ACMERR_NOTPOSSIBLE);
}

TEST(FormatSuggest, WritesNoMoreThanTheDestinationSize) {
    // A PCM format is complete in 16 bytes: its cbSize is not written then.
    Destination pcm16(WAVE_FORMAT_PCM, 2, 44100);
    ASSERT_EQ(Suggest(Pcm(2, 44100), pcm16, kTagChannelsRate, sizeof(PCMWAVEFORMAT)),
              MMSYSERR_NOERROR);
    EXPECT_EQ(pcm16.header().nAvgBytesPerSec, 176400u);
    EXPECT_TRUE(pcm16.UntouchedFrom(sizeof(PCMWAVEFORMAT)));

    Destination ima(WAVE_FORMAT_IMA_ADPCM, 1, 22050);
    const Destination before = ima;
    EXPECT_EQ(Suggest(Pcm(1, 22050), ima, kTagChannelsRate, sizeof(IMAADPCMWAVEFORMAT) - 1),
              MMSYSERR_INVALPARAM);
    EXPECT_EQ(ima.bytes, before.bytes);

    Destination tiny(WAVE_FORMAT_PCM, 2, 44100);
    const Destination tinyBefore = tiny;
    EXPECT_EQ(Suggest(Pcm(2, 44100), tiny, kTagChannelsRate, sizeof(PCMWAVEFORMAT) - 1),
              MMSYSERR_INVALPARAM);
    EXPECT_EQ(tiny.bytes, tinyBefore.bytes);
}

TEST(FormatSuggest, RefusesBadArguments) {
    WAVEFORMATEX source = Pcm(2, 44100);
    Destination destination(WAVE_FORMAT_PCM, 2, 44100);
    auto* someDriver = reinterpret_cast<HACMDRIVER>(0x1234);
    EXPECT_EQ(acmFormatSuggest(nullptr, nullptr, destination.record(), 18, kTagChannelsRate),
              MMSYSERR_INVALPARAM);
    EXPECT_EQ(acmFormatSuggest(nullptr, &source, nullptr, 18, kTagChannelsRate),
              MMSYSERR_INVALPARAM);
    EXPECT_EQ(acmFormatSuggest(nullptr, &source, destination.record(), 18, 0x00100000),
              MMSYSERR_INVALFLAG);
    EXPECT_EQ(acmFormatSuggest(nullptr, &source, destination.record(), 18, 0x1),
              MMSYSERR_INVALFLAG);
    EXPECT_EQ(acmFormatSuggest(someDriver, &source, destination.record(), 18, kTagChannelsRate),
              MMSYSERR_INVALHANDLE);
    EXPECT_TRUE(destination.UntouchedFrom(sizeof(WAVEFORMATEX)));
    EXPECT_EQ(destination.header().nAvgBytesPerSec, 0u);
}

} // namespace
