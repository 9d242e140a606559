// Wave format records of the Windows multimedia interface, in their published
// packed layouts (WAVEFORMATEX, PCMWAVEFORMAT and WAVE_FORMAT_* pages of the
// multimedia reference; IMAADPCMWAVEFORMAT from the Multimedia Standards
// Update, revision 3.0, April 1994).
#pragma once

#include "orvcom/types.h"

constexpr WORD WAVE_FORMAT_UNKNOWN = 0x0000;
constexpr WORD WAVE_FORMAT_PCM = 0x0001;
constexpr WORD WAVE_FORMAT_IMA_ADPCM = 0x0011;

#pragma pack(push, 1)

struct WAVEFORMAT {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
};

// A PCM format is complete in these 16 bytes; it carries no cbSize.
struct PCMWAVEFORMAT {
    WAVEFORMAT wf;
    WORD wBitsPerSample;
};

// cbSize counts the format-specific bytes that follow the 18-byte record.
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};

struct IMAADPCMWAVEFORMAT {
    WAVEFORMATEX wfx;
    WORD wSamplesPerBlock;
};

#pragma pack(pop)

using LPWAVEFORMATEX = WAVEFORMATEX*;
using LPCWAVEFORMATEX = const WAVEFORMATEX*;

static_assert(sizeof(WAVEFORMAT) == 14 && sizeof(PCMWAVEFORMAT) == 16);
static_assert(sizeof(WAVEFORMATEX) == 18 && sizeof(IMAADPCMWAVEFORMAT) == 20);
