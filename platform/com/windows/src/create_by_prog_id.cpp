#include "orvcom/create_by_prog_id.h"

#include "orvcom/ole_text.h"

namespace orv::com {

HRESULT CreateInstanceByProgId(const char16_t* progId, DWORD context, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    CLSID clsid{};
    const HRESULT found = CLSIDFromProgID(OleText(progId), &clsid);
    if (FAILED(found))
        return found;
    return CoCreateInstance(clsid, nullptr, context, riid, ppv);
}

} // namespace orv::com
