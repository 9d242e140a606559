// Resource directories: what is packed is found again by type and id, and a
// damaged directory is an error, never a read outside its bytes.
#include "orvcom/com_error.h"
#include "orvcom/resources.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

using namespace com::resources;

std::vector<std::byte> Bytes(std::string_view text) {
    const auto bytes = std::as_bytes(std::span(text));
    return {bytes.begin(), bytes.end()};
}

std::string Text(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

const std::vector<Resource> Sample = {
    {u"STRING", 1, Bytes("first")},
    {u"STRING", 2, Bytes("")},
    {u"TYPELIB", 1, Bytes("image")},
    {u"ICÖN", 1, Bytes("non-ASCII type")},
};

HRESULT ParseStatus(std::span<const std::byte> bytes) {
    try {
        Directory::Parse(bytes);
        return S_OK;
    } catch (const com::ComError& error) {
        return error.status();
    }
}

TEST(ResourceDirectory, FindsEveryPackedEntryByTypeAndId) {
    const auto packed = PackDirectory(Sample);
    const Directory directory = Directory::Parse(packed);
    for (const Resource& resource : Sample) {
        const auto found = directory.Find(resource.type, resource.id);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(Text(*found), Text(resource.data));
    }
    EXPECT_FALSE(directory.Find(u"STRING", 3));
    EXPECT_FALSE(directory.Find(u"string", 1));
    EXPECT_FALSE(directory.Find(u"TYPELIB", 2));
}

TEST(ResourceDirectory, AppendJoinsDirectoriesAndRefusesRepeats) {
    const auto first = PackDirectory({Sample[0]});
    const auto second = PackDirectory({Sample[2]});
    Directory directory = Directory::Parse(first);
    directory.Append(second);
    EXPECT_TRUE(directory.Find(u"STRING", 1));
    EXPECT_TRUE(directory.Find(u"TYPELIB", 1));
    EXPECT_THROW(directory.Append(first), com::ComError);
}

TEST(ResourceDirectory, PackingOneTypeAndIdTwiceIsRefused) {
    try {
        PackDirectory({Sample[0], {u"STRING", 1, Bytes("again")}});
        FAIL() << "packed";
    } catch (const com::ComError& error) {
        EXPECT_EQ(error.status(), E_INVALIDARG);
    }
}

TEST(ResourceDirectory, EveryTruncationIsRejected) {
    const auto packed = PackDirectory(Sample);
    for (std::size_t size = 0; size < packed.size(); ++size)
        EXPECT_EQ(ParseStatus(std::span(packed).first(size)), E_FAIL) << size;
}

// Header: 8 magic bytes and the count; each entry: type offset and size, id,
// data offset and size.
struct Damage {
    const char* what;
    std::size_t at;
    std::uint32_t value;
};
// Printed by name: the fallback would print the struct's padding bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.what;
}

class DamagedDirectory : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDirectory, IsRejected) {
    auto packed = PackDirectory(Sample);
    for (int i = 0; i < 4; ++i)
        packed[GetParam().at + i] = static_cast<std::byte>(GetParam().value >> (8 * i));
    EXPECT_EQ(ParseStatus(packed), E_FAIL);
}

INSTANTIATE_TEST_SUITE_P(
    ResourceDirectory, DamagedDirectory,
    ::testing::Values(Damage{"magic", 0, 0x52564F00}, Damage{"count", 8, 0xFFFFFFFF},
                      Damage{"count_past_table", 8, 200}, Damage{"type_offset", 12, 0xFFFFFFF0},
                      Damage{"type_size", 16, 0xFFFFFFFF}, Damage{"data_offset", 24, 0x7FFFFFFF},
                      Damage{"data_size", 28, 0xFFFFFFFE}, Damage{"duplicate_id", 28 + 12, 1}),
    [](const auto& test) { return std::string(test.param.what); });

} // namespace
} // namespace orv::testing
