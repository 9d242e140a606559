// The reader's Ogg page checksum, eight bytes at a time, against the
// bitwise form that the test pages are sealed with: pages of every length
// modulo eight, with random content, and every single-bit change refused.
#include "ogg_page.h"
#include "support/ogg_pages.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace orv::providers::codec {
namespace {

Bytes AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A page of random header fields and a random packet of that size.
std::string RandomPage(std::mt19937& random, std::size_t packetSize) {
    std::string packet(packetSize, '\0');
    for (char& c : packet)
        c = static_cast<char>(random());
    const auto headerType = static_cast<std::uint8_t>(random() & 0x07);
    const std::int64_t granule = static_cast<std::int64_t>(random()) << 32 | random();
    return orv::testing::OggPage(headerType, granule, random(), random(), packet);
}

TEST(OggPageChecksum, AgreesWithTheBitwiseFormOnRandomPages) {
    std::mt19937 random(24);
    for (std::size_t packetSize = 0; packetSize < 600; ++packetSize) {
        const std::string page = RandomPage(random, packetSize);
        const auto read = OggPageAt(AsBytes(page));
        ASSERT_TRUE(read) << "packet of " << packetSize << " bytes";
        EXPECT_EQ(read->size, page.size());
        EXPECT_EQ(OggChecksum(AsBytes(page)), Le32(AsBytes(page), 22));
    }
    for (const std::size_t packetSize : {4095u, 4096u, 8191u, 65024u}) {
        const std::string page = RandomPage(random, packetSize);
        EXPECT_EQ(OggChecksum(AsBytes(page)), Le32(AsBytes(page), 22));
    }
}

TEST(OggPageChecksum, ReadsTheChecksumFieldAsZero) {
    std::mt19937 random(7);
    std::string page = RandomPage(random, 100);
    const std::uint32_t sealed = OggChecksum(AsBytes(page));
    page[22] = '\x5A';
    page[25] = '\xA5';
    EXPECT_EQ(OggChecksum(AsBytes(page)), sealed);
}

// A CRC-32 tells every single-bit error; bits that change the page's
// size or capture pattern are left out, since they make another page.
TEST(OggPageChecksum, EverySingleBitChangeIsRefused) {
    std::mt19937 random(11);
    const std::string page = RandomPage(random, 61);
    const std::size_t packet = OggPageHeaderSize + 1;
    ASSERT_TRUE(OggPageAt(AsBytes(page)));
    for (std::size_t at = 5; at < page.size(); ++at) {
        if (at >= 26 && at < packet)
            continue;
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = page;
            damaged[at] = static_cast<char>(damaged[at] ^ 1 << bit);
            EXPECT_FALSE(OggPageAt(AsBytes(damaged))) << "byte " << at << ", bit " << bit;
        }
    }
}

TEST(OggPageBeginsStream, ReadsTheHeaderTypeAlone) {
    const std::string first = orv::testing::OggPage(orv::testing::OggBeginsStream, 0, 1, 0, "a");
    const std::string later = orv::testing::OggPage(0, 0, 1, 1, "a");
    EXPECT_TRUE(OggPageBeginsStream(AsBytes(first)));
    EXPECT_FALSE(OggPageBeginsStream(AsBytes(later)));
    EXPECT_FALSE(OggPageBeginsStream(AsBytes(first).first(5)));
}

} // namespace
} // namespace orv::providers::codec
