// The suggestion goes through a buffer of global memory, as large as the
// largest format of the tag and never smaller than the 18-byte record, so
// that a driver can write a whole format of that tag.
#include "suggest_wave_format.h"

#include "orvacm/acm.h"
#include "orvacm/global_memory_owner.h"
#include "orvcom/automation_arithmetic.h"

#include <algorithm>

namespace orv::format {

namespace {

// The published record followed by a name buffer of 128 bytes: 152 bytes,
// of which the manager fills the first 72.
struct TagDetailsRecord {
    ACMFORMATTAGDETAILSA details;
    char nameTail[128 - ACMFORMATTAGDETAILS_FORMATTAG_CHARS];
};
static_assert(sizeof(TagDetailsRecord) == 152);

// The largest format size of the tag; 0 when no driver knows it.
DWORD LargestFormatSize(WORD tag) {
    TagDetailsRecord record{};
    record.details.cbStruct = sizeof record;
    record.details.dwFormatTag = static_cast<DWORD>(static_cast<LONG>(static_cast<SHORT>(tag)));
    acmFormatTagDetailsA(nullptr, &record.details, ACM_FORMATTAGDETAILSF_FORMATTAG);
    return record.details.cbFormatSize;
}

} // namespace

WAVEFORMATEX SixteenBitRecord(LONG tag, LONG channels, LONG samplesPerSec) {
    const SHORT formatTag = com::ToInteger16(tag);
    const SHORT channelCount = com::ToInteger16(channels);
    const LONG samples = com::Multiply(channelCount, samplesPerSec);
    const LONG avgBytesPerSec = com::RoundToLong(2.0 * samples);
    const SHORT blockAlign = com::ToInteger16(2 * channelCount);
    return {static_cast<WORD>(formatTag),
            static_cast<WORD>(channelCount),
            static_cast<DWORD>(samplesPerSec),
            static_cast<DWORD>(avgBytesPerSec),
            static_cast<WORD>(blockAlign),
            16,
            0};
}

void SuggestWaveFormat(WAVEFORMATEX& record) {
    const DWORD formatSize = LargestFormatSize(record.wFormatTag);
    const acm::GlobalMemory buffer(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                   std::max<DWORD>(formatSize, sizeof(WAVEFORMATEX)));
    const acm::GlobalMemory::Lock locked(buffer);
    auto* suggested = static_cast<WAVEFORMATEX*>(locked.data());

    const WAVEFORMATEX templateRecord{
        record.wFormatTag, record.nChannels, record.nSamplesPerSec, 0, 0, 0, 0};
    RtlMoveMemory(suggested, &templateRecord, sizeof templateRecord);
    WAVEFORMATEX source = SixteenBitRecord(WAVE_FORMAT_PCM, static_cast<SHORT>(record.nChannels),
                                           static_cast<LONG>(record.nSamplesPerSec));
    // The destination size is the tag's format size, not the buffer's: the
    // manager refuses a tag it does not know, and the template stays.
    acmFormatSuggest(nullptr, &source, suggested, formatSize,
                     ACM_FORMATSUGGESTF_WFORMATTAG | ACM_FORMATSUGGESTF_NCHANNELS |
                         ACM_FORMATSUGGESTF_NSAMPLESPERSEC);
    RtlMoveMemory(&record, suggested, sizeof record);
}

} // namespace orv::format
