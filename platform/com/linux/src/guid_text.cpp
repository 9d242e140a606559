// GUIDs as text, following the documented behaviour of StringFromGUID2 and
// CLSIDFromString: the braced 38-character registry form, upper-case hex on
// output, either case accepted on input.
#include "orvcom/runtime.h"

#include <cstddef>
#include <string>

namespace {

constexpr int GuidChars = 38; // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}

// The hex digit positions of each byte of the record, in text order; the
// first three fields are numbers, written most significant byte first.
struct Field {
    int offset; // of the first digit in the text
    int digits;
};
constexpr Field Data1{1, 8};
constexpr Field Data2{10, 4};
constexpr Field Data3{15, 4};
constexpr int Data4Offsets[8] = {20, 22, 25, 27, 29, 31, 33, 35};
constexpr int DashOffsets[4] = {9, 14, 19, 24};

int HexValue(OLECHAR c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool ReadHex(LPCOLESTR text, int offset, int digits, std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = HexValue(text[offset + i]);
        if (digit < 0)
            return false;
        out = (out << 4) | static_cast<std::uint32_t>(digit);
    }
    return true;
}

void WriteHex(LPOLESTR text, int offset, int digits, std::uint32_t value) {
    constexpr char16_t Digits[] = u"0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[offset + i] = Digits[value & 0xF];
}

bool ParseBraced(LPCOLESTR text, GUID& out) {
    // Reads up to the closing brace only, so a short text stops at its NUL.
    for (int i = 0; i < GuidChars; ++i)
        if (text[i] == 0)
            return false;
    if (text[GuidChars] != 0 || text[0] != u'{' || text[GuidChars - 1] != u'}')
        return false;
    for (int dash : DashOffsets)
        if (text[dash] != u'-')
            return false;
    std::uint32_t value = 0;
    if (!ReadHex(text, Data1.offset, Data1.digits, value))
        return false;
    out.Data1 = value;
    if (!ReadHex(text, Data2.offset, Data2.digits, value))
        return false;
    out.Data2 = static_cast<std::uint16_t>(value);
    if (!ReadHex(text, Data3.offset, Data3.digits, value))
        return false;
    out.Data3 = static_cast<std::uint16_t>(value);
    for (std::size_t i = 0; i < 8; ++i) {
        if (!ReadHex(text, Data4Offsets[i], 2, value))
            return false;
        out.Data4[i] = static_cast<std::uint8_t>(value);
    }
    return true;
}

} // namespace

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
    if (!lpsz || cchMax < GuidChars + 1)
        return 0;
    lpsz[0] = u'{';
    WriteHex(lpsz, Data1.offset, Data1.digits, rguid.Data1);
    WriteHex(lpsz, Data2.offset, Data2.digits, rguid.Data2);
    WriteHex(lpsz, Data3.offset, Data3.digits, rguid.Data3);
    for (std::size_t i = 0; i < 8; ++i)
        WriteHex(lpsz, Data4Offsets[i], 2, rguid.Data4[i]);
    for (int dash : DashOffsets)
        lpsz[dash] = u'-';
    lpsz[GuidChars - 1] = u'}';
    lpsz[GuidChars] = 0;
    return GuidChars + 1;
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid) {
    if (!pclsid)
        return E_POINTER;
    *pclsid = GUID_NULL;
    if (!lpsz)
        return E_INVALIDARG;
    CLSID parsed{};
    if (!ParseBraced(lpsz, parsed))
        return CO_E_CLASSSTRING;
    *pclsid = parsed;
    return S_OK;
}
