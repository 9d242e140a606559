// The Audio Compression Manager functions the library calls, with the
// constants and records of the ACM reference pages (acmFormatTagDetails,
// ACMFORMATTAGDETAILS, acmFormatSuggest, ACMDRIVERDETAILS), and the wave
// format records and global memory functions that go with them: the whole
// layer, as the system's headers give it on Windows. Only the null driver
// handle is served: the manager asks its installed drivers in turn.
#pragma once

#include "orvacm/global_memory.h"
#include "orvacm/wave_formats.h"

using MMRESULT = UINT;

struct HACMDRIVER__;
using HACMDRIVER = HACMDRIVER__*;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NOMEM = 7;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT ACMERR_BASE = 512;
constexpr MMRESULT ACMERR_NOTPOSSIBLE = ACMERR_BASE + 0;

constexpr DWORD ACMDRIVERDETAILS_SUPPORTF_CODEC = 0x00000001;
constexpr DWORD ACMDRIVERDETAILS_SUPPORTF_CONVERTER = 0x00000002;

constexpr int ACMFORMATTAGDETAILS_FORMATTAG_CHARS = 48;

struct ACMFORMATTAGDETAILSA {
    DWORD cbStruct;
    DWORD dwFormatTagIndex;
    DWORD dwFormatTag;
    DWORD cbFormatSize;
    DWORD fdwSupport;
    DWORD cStandardFormats;
    char szFormatTag[ACMFORMATTAGDETAILS_FORMATTAG_CHARS];
};
using LPACMFORMATTAGDETAILSA = ACMFORMATTAGDETAILSA*;
static_assert(sizeof(ACMFORMATTAGDETAILSA) == 72);

constexpr DWORD ACM_FORMATTAGDETAILSF_INDEX = 0x00000000;
constexpr DWORD ACM_FORMATTAGDETAILSF_FORMATTAG = 0x00000001;
constexpr DWORD ACM_FORMATTAGDETAILSF_LARGESTSIZE = 0x00000002;
constexpr DWORD ACM_FORMATTAGDETAILSF_QUERYMASK = 0x0000000F;

constexpr DWORD ACM_FORMATSUGGESTF_WFORMATTAG = 0x00010000;
constexpr DWORD ACM_FORMATSUGGESTF_NCHANNELS = 0x00020000;
constexpr DWORD ACM_FORMATSUGGESTF_NSAMPLESPERSEC = 0x00040000;
constexpr DWORD ACM_FORMATSUGGESTF_WBITSPERSAMPLE = 0x00080000;
constexpr DWORD ACM_FORMATSUGGESTF_TYPEMASK = 0x00FF0000;

// Fills paftd for the tag in dwFormatTag. cbStruct must hold at least the
// 72-byte record; a larger record is accepted and only its first 72 bytes
// are written, cbStruct then telling how many.
ORV_C_API MMRESULT acmFormatTagDetailsA(HACMDRIVER had, LPACMFORMATTAGDETAILSA paftd,
                                        DWORD fdwDetails);

// Writes into pwfxDst the format a driver would convert pwfxSrc into, keeping
// the destination fields that fdwSuggest names. Nothing is written when no
// driver can, or when cbwfxDst is smaller than the suggested format.
ORV_C_API MMRESULT acmFormatSuggest(HACMDRIVER had, LPWAVEFORMATEX pwfxSrc, LPWAVEFORMATEX pwfxDst,
                                    DWORD cbwfxDst, DWORD fdwSuggest);
