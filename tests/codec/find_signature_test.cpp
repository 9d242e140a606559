// The readers' search for a signature in a window: whole matches only, the
// first at or after the start asked, wherever the window ends.
#include "file_window.h"

#include <gtest/gtest.h>
#include <string>

namespace orv::providers::codec {
namespace {

Bytes AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::optional<std::size_t> Find(std::string_view text, std::size_t from = 0) {
    return FindSignature(AsBytes(text), "OggS", from);
}

TEST(FindSignature, FindsTheFirstWholeMatch) {
    EXPECT_EQ(Find("OggS"), 0u);
    EXPECT_EQ(Find("xxOggSOggS"), 2u);
    EXPECT_EQ(Find("xxxxOggS"), 4u);
    EXPECT_EQ(Find("OOgOggOggS"), 6u);
}

TEST(FindSignature, FindsNoMatchThatTheWindowCuts) {
    EXPECT_EQ(Find(""), std::nullopt);
    EXPECT_EQ(Find("Ogg"), std::nullopt);
    EXPECT_EQ(Find("xxxxxOgg"), std::nullopt);
    EXPECT_EQ(Find("xxxxxxO"), std::nullopt);
    EXPECT_EQ(Find("oggs OGGS"), std::nullopt);
}

TEST(FindSignature, StartsWhereAsked) {
    EXPECT_EQ(Find("OggSOggS", 1), 4u);
    EXPECT_EQ(Find("OggSOggS", 4), 4u);
    EXPECT_EQ(Find("OggSOggS", 5), std::nullopt);
    EXPECT_EQ(Find("OggS", 100), std::nullopt);
}

TEST(FindSignature, MatchesBytesOfEveryValue) {
    const std::string signature("\xFF\x00\x80", 3);
    std::string window(70000, '\xFF');
    window.replace(69997, 3, signature);
    EXPECT_EQ(FindSignature(AsBytes(window), signature), 69997u);
    EXPECT_EQ(FindSignature(AsBytes(window).first(69999), signature), std::nullopt);
}

} // namespace
} // namespace orv::providers::codec
