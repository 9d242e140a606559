// List helpers of the chooser.
#pragma once

#include "orvcom/interface_id.h"

namespace orv::forms {
class ComboBox;
}

struct IListControlServices : IUnknown {
    // Position of the entry whose item data equals value, or -1.
    virtual HRESULT STDMETHODCALLTYPE FindItemData(orv::forms::ComboBox* list, LONG value,
                                                   LONG* position) = 0;

protected:
    ~IListControlServices() = default;
};

// {0E22A0E8-C45F-4574-9290-9F4D3AC427E8}
inline constexpr IID IID_IListControlServices = {
    0x0E22A0E8, 0xC45F, 0x4574, {0x92, 0x90, 0x9F, 0x4D, 0x3A, 0xC4, 0x27, 0xE8}};
// {CDDBEAA8-D3F8-480F-A608-4F2F2F257C81}
inline constexpr CLSID CLSID_ListControlServices = {
    0xCDDBEAA8, 0xD3F8, 0x480F, {0xA6, 0x08, 0x4F, 0x2F, 0x2F, 0x25, 0x7C, 0x81}};
inline constexpr const char16_t* ProgID_ListControlServices = u"Orvane.ListControlServices";

ORV_INTERFACE(IListControlServices, IUnknown, IID_IListControlServices);
