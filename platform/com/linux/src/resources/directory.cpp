// The resource directory: a header, a table of entries, then the type names
// (UTF-8) and the data they point to. Offsets count from the directory start.
//   directory = magic u32:count entry*count bytes...
//   entry     = u32:typeOffset u32:typeSize u32:id u32:dataOffset u32:dataSize
// Every field is little-endian.
#include "orvcom/com_error.h"
#include "orvcom/resources.h"
#include "orvcom/text.h"

#include <cstring>
#include <limits>

namespace orv::com::resources {

namespace {
constexpr unsigned char Magic[8] = {'O', 'R', 'V', 'R', 'S', 'R', 'C', 1};
constexpr std::size_t HeaderSize = sizeof Magic + 4;
constexpr std::size_t EntrySize = 5 * 4;

std::uint32_t ReadU32(std::span<const std::byte> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

void WriteU32(std::vector<std::byte>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::byte>(value >> (8 * i));
}

[[noreturn]] void Malformed(std::u16string_view why) {
    throw ComError(E_FAIL, u"Damaged resource directory: " + std::u16string(why));
}

// The bytes [offset, offset + size) of the directory, checked to lie inside it.
std::span<const std::byte> Range(std::span<const std::byte> bytes, std::uint32_t offset,
                                 std::uint32_t size) {
    if (offset > bytes.size() || size > bytes.size() - offset)
        Malformed(u"an entry points outside the directory");
    return bytes.subspan(offset, size);
}

std::uint32_t Fits32(std::size_t n) {
    if (n > std::numeric_limits<std::uint32_t>::max())
        throw ComError(E_INVALIDARG, u"A resource is too large to pack");
    return static_cast<std::uint32_t>(n);
}
} // namespace

Directory Directory::Parse(std::span<const std::byte> bytes) {
    Directory directory;
    directory.Append(bytes);
    return directory;
}

void Directory::Append(std::span<const std::byte> bytes) {
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        Malformed(u"no directory header");
    const std::uint32_t count = ReadU32(bytes, sizeof Magic);
    if (count > (bytes.size() - HeaderSize) / EntrySize)
        Malformed(u"more entries than bytes");
    std::vector<Entry> added;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = HeaderSize + i * EntrySize;
        const auto type = Range(bytes, ReadU32(bytes, at), ReadU32(bytes, at + 4));
        Entry entry{
            Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(type.data()), type.size())),
            ReadU32(bytes, at + 8), Range(bytes, ReadU32(bytes, at + 12), ReadU32(bytes, at + 16))};
        if (Find(entry.type, entry.id))
            Malformed(u"a second resource " + entry.type + u" with the same id");
        for (const Entry& other : added)
            if (other.type == entry.type && other.id == entry.id)
                Malformed(u"a second resource " + entry.type + u" with the same id");
        added.push_back(std::move(entry));
    }
    entries_.insert(entries_.end(), std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
}

std::optional<std::span<const std::byte>> Directory::Find(std::u16string_view type,
                                                          std::uint32_t id) const {
    for (const Entry& entry : entries_)
        if (entry.id == id && entry.type == type)
            return entry.data;
    return std::nullopt;
}

std::vector<std::byte> PackDirectory(const std::vector<Resource>& resources) {
    for (std::size_t i = 0; i < resources.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (resources[i].type == resources[j].type && resources[i].id == resources[j].id)
                throw ComError(E_INVALIDARG,
                               u"Resource " + resources[i].type + u" is packed twice with one id");
    std::vector<std::byte> out(HeaderSize + resources.size() * EntrySize);
    std::memcpy(out.data(), Magic, sizeof Magic);
    WriteU32(out, sizeof Magic, Fits32(resources.size()));
    auto append = [&](std::span<const std::byte> bytes) {
        const std::uint32_t offset = Fits32(out.size());
        out.insert(out.end(), bytes.begin(), bytes.end());
        Fits32(out.size());
        return offset;
    };
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const std::string type = Utf16ToUtf8(resources[i].type);
        const std::size_t at = HeaderSize + i * EntrySize;
        WriteU32(out, at, append(std::as_bytes(std::span(type))));
        WriteU32(out, at + 4, Fits32(type.size()));
        WriteU32(out, at + 8, resources[i].id);
        WriteU32(out, at + 12, append(resources[i].data));
        WriteU32(out, at + 16, Fits32(resources[i].data.size()));
    }
    return out;
}

} // namespace orv::com::resources
