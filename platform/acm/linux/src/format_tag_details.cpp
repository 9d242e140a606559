// acmFormatTagDetailsA with a null driver handle: the first installed driver
// that knows the tag answers (acmFormatTagDetails and ACMFORMATTAGDETAILS
// reference pages).
#include "driver.h"
#include "orvacm/acm.h"

#include <cstring>

namespace orv::acm {

namespace {

struct TagOfDriver {
    const FormatTagEntry* entry = nullptr;
    DWORD index = 0; // the tag's position among its driver's tags
};

TagOfDriver FindTag(DWORD tag) {
    for (const Driver* driver : InstalledDrivers()) {
        const auto tags = driver->FormatTags();
        for (DWORD i = 0; i < tags.size(); ++i)
            if (tags[i].tag == tag)
                return {&tags[i], i};
    }
    return {};
}

// WAVE_FORMAT_UNKNOWN asks for the tag with the largest format of all drivers.
TagOfDriver FindLargest() {
    TagOfDriver largest;
    for (const Driver* driver : InstalledDrivers()) {
        const auto tags = driver->FormatTags();
        for (DWORD i = 0; i < tags.size(); ++i)
            if (!largest.entry || tags[i].formatSize > largest.entry->formatSize)
                largest = {&tags[i], i};
    }
    return largest;
}

void Fill(ACMFORMATTAGDETAILSA& details, const TagOfDriver& found) {
    details.cbStruct = sizeof(ACMFORMATTAGDETAILSA);
    details.dwFormatTagIndex = found.index;
    details.dwFormatTag = found.entry->tag;
    details.cbFormatSize = found.entry->formatSize;
    details.fdwSupport = found.entry->support;
    details.cStandardFormats = found.entry->standardFormats;
    std::memset(details.szFormatTag, 0, sizeof details.szFormatTag);
    std::strncpy(details.szFormatTag, found.entry->name, sizeof details.szFormatTag - 1);
}

} // namespace

} // namespace orv::acm

MMRESULT acmFormatTagDetailsA(HACMDRIVER had, LPACMFORMATTAGDETAILSA paftd, DWORD fdwDetails) {
    using namespace orv::acm;
    if (!paftd || paftd->cbStruct < sizeof(ACMFORMATTAGDETAILSA))
        return MMSYSERR_INVALPARAM;
    if (fdwDetails & ~ACM_FORMATTAGDETAILSF_QUERYMASK)
        return MMSYSERR_INVALFLAG;
    // No driver handles are handed out, and a query by index needs one.
    if (had || (fdwDetails & ACM_FORMATTAGDETAILSF_QUERYMASK) == ACM_FORMATTAGDETAILSF_INDEX)
        return MMSYSERR_INVALHANDLE;

    TagOfDriver found;
    switch (fdwDetails & ACM_FORMATTAGDETAILSF_QUERYMASK) {
    case ACM_FORMATTAGDETAILSF_FORMATTAG:
        if (paftd->dwFormatTag == WAVE_FORMAT_UNKNOWN)
            return MMSYSERR_INVALPARAM;
        found = FindTag(paftd->dwFormatTag);
        break;
    case ACM_FORMATTAGDETAILSF_LARGESTSIZE:
        found =
            paftd->dwFormatTag == WAVE_FORMAT_UNKNOWN ? FindLargest() : FindTag(paftd->dwFormatTag);
        break;
    default:
        return MMSYSERR_INVALFLAG;
    }
    if (!found.entry)
        return ACMERR_NOTPOSSIBLE;
    Fill(*paftd, found);
    return MMSYSERR_NOERROR;
}
