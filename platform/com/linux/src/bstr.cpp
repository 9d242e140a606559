#include "orvcom/bstr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The block holds the 32-bit byte count, the text and a terminating NUL; the
// BSTR points just past the count.
BSTR AllocateBytes(std::size_t bytes) {
    if (bytes > std::numeric_limits<std::uint32_t>::max() - sizeof(OLECHAR) - 4)
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(4 + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    const auto count = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &count, 4);
    std::memset(block + 4 + bytes, 0, sizeof(OLECHAR));
    return reinterpret_cast<BSTR>(block + 4);
}

unsigned char* BlockOf(BSTR s) {
    return reinterpret_cast<unsigned char*>(s) - 4;
}

// Read here by both length functions: a call from one to the other would go
// through the exported symbol, and every text argument asks for its length.
std::uint32_t ByteCount(BSTR s) {
    if (!s)
        return 0;
    std::uint32_t count = 0;
    std::memcpy(&count, BlockOf(s), 4);
    return count;
}

std::size_t TextLength(const OLECHAR* s) {
    std::size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
    BSTR s = AllocateBytes(static_cast<std::size_t>(ui) * sizeof(OLECHAR));
    if (!s)
        return nullptr;
    if (strIn)
        std::memcpy(s, strIn, static_cast<std::size_t>(ui) * sizeof(OLECHAR));
    else
        std::memset(s, 0, static_cast<std::size_t>(ui) * sizeof(OLECHAR));
    return s;
}

BSTR SysAllocString(const OLECHAR* psz) {
    if (!psz)
        return nullptr;
    return SysAllocStringLen(psz, static_cast<UINT>(TextLength(psz)));
}

BSTR SysAllocStringByteLen(const char* psz, UINT len) {
    BSTR s = AllocateBytes(len);
    if (!s)
        return nullptr;
    if (psz)
        std::memcpy(s, psz, len);
    // An odd byte count still ends in a full NUL character.
    reinterpret_cast<char*>(s)[len] = 0;
    return s;
}

BOOL SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
    if (!pbstr)
        return 0;
    BSTR fresh = SysAllocStringLen(psz, len);
    if (!fresh)
        return 0;
    SysFreeString(*pbstr);
    *pbstr = fresh;
    return 1;
}

void SysFreeString(BSTR bstrString) {
    if (bstrString)
        std::free(BlockOf(bstrString));
}

UINT SysStringByteLen(BSTR bstr) {
    return ByteCount(bstr);
}

UINT SysStringLen(BSTR pbstr) {
    return ByteCount(pbstr) / sizeof(OLECHAR);
}
