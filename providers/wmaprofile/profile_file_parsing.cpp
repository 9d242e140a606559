#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "well_formed_xml.h"
#include "wma_profile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <pugixml.hpp>

namespace orv::providers {

namespace {

constexpr LONG MaxLong = std::numeric_limits<LONG>::max();

struct Range {
    LONG least;
    LONG most;
};
constexpr Range BitRates{1, MaxLong};
constexpr Range Channels{1, 32};
constexpr Range SampleRates{1000, 384000};
constexpr Range BitsPerSample{1, 32};

// 1-based line and column (in characters) of a byte offset into UTF-8 text.
std::string PositionOf(std::string_view text, std::ptrdiff_t offset) {
    const auto end = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size())));
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool MentionsVideo(std::string_view name) {
    return com::AsciiLowered(name).find("video") != std::string::npos;
}

class ProfileFileParser {
public:
    ProfileFileParser(std::string_view text, const std::string& path) : text_(text), path_(path) {}

    WmaProfileSet parse() const {
        pugi::xml_document document;
        if (const auto fault = ParseWellFormedXml(text_, document))
            fail(u"is not well-formed XML",
                 PositionOf(text_, fault->offset) + ": " + fault->problem);
        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != "profiles")
            invalid(root,
                    "the root element must be <profiles>, not <" + std::string(root.name()) + ">");
        if (std::string_view(root.attribute("version").value()) != "1")
            invalid(root, "<profiles> must carry version=\"1\", the only version there is");

        WmaProfileSet profiles;
        for (const pugi::xml_node element : root.children("profile"))
            profiles.push_back(profile(element));
        if (std::none_of(profiles.begin(), profiles.end(),
                         [](const WmaProfile& each) { return each.hasAudio(); }))
            fail(u"holds no audio profile", "at least one <profile> needs an audio <stream>");
        return profiles;
    }

private:
    WmaProfile profile(const pugi::xml_node element) const {
        std::string name = requiredText(element, "name");
        WmaProfile result;
        result.description = com::Utf8ToUtf16(element.attribute("description").value());

        std::int64_t audioBitRate = 0;
        bool hasVideo = false;
        bool hasStream = false;
        for (const pugi::xml_node stream : element.children("stream")) {
            hasStream = true;
            const std::string_view kind = stream.attribute("kind").value();
            const LONG bitRate = number(stream, "bitrate", BitRates);
            if (kind == "video") {
                hasVideo = true;
            } else if (kind == "audio") {
                audioBitRate += bitRate;
                if (!result.hasAudio())
                    readWaveFormat(stream, result);
            } else {
                invalid(stream, "<stream> attribute 'kind' must be \"audio\" or \"video\", not '" +
                                    std::string(kind) + "'");
            }
        }
        if (!hasStream)
            invalid(element, "<profile> '" + name + "' has no <stream>");
        if (audioBitRate > MaxLong)
            invalid(element, "the audio streams of <profile> '" + name + "' add up to more than " +
                                 std::to_string(MaxLong) + " bit/s");
        result.bitRate = static_cast<LONG>(audioBitRate);
        // Callers tell video profiles from audio ones by the name alone.
        if (hasVideo && !MentionsVideo(name))
            name += " (Video)";
        result.name = com::Utf8ToUtf16(name);
        return result;
    }

    void readWaveFormat(const pugi::xml_node stream, WmaProfile& into) const {
        const pugi::xml_node format = stream.child("waveformat");
        if (!format)
            invalid(stream, "an audio <stream> needs a <waveformat>");
        into.channels = number(format, "channels", Channels);
        into.sampleRate = number(format, "samplespersec", SampleRates);
        into.bitsPerSample = number(format, "bitspersample", BitsPerSample);
    }

    std::string requiredText(const pugi::xml_node element, const char* attribute) const {
        std::string value = element.attribute(attribute).value();
        if (value.empty())
            invalid(element,
                    "<" + std::string(element.name()) + "> needs a non-empty '" + attribute + "'");
        return value;
    }

    LONG number(const pugi::xml_node element, const char* attribute, Range range) const {
        const pugi::xml_attribute present = element.attribute(attribute);
        const std::string rule = "must be a whole number from " + std::to_string(range.least) +
                                 " to " + std::to_string(range.most);
        if (!present)
            invalid(element, "<" + std::string(element.name()) + "> needs attribute '" + attribute +
                                 "', which " + rule);
        const std::string_view value = present.value();
        std::int64_t parsed = -1;
        const bool digitsOnly =
            !value.empty() &&
            std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digitsOnly) {
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), parsed);
            if (error != std::errc() || end != value.data() + value.size())
                parsed = -1;
        }
        if (parsed < range.least || parsed > range.most)
            invalid(element, "<" + std::string(element.name()) + "> attribute '" + attribute +
                                 "' " + rule + ", not '" + std::string(value) + "'");
        return static_cast<LONG>(parsed);
    }

    [[noreturn]] void invalid(const pugi::xml_node at, const std::string& problem) const {
        fail(u"is not a valid profile file", PositionOf(text_, at.offset_debug()) + ": " + problem);
    }

    [[noreturn]] void fail(std::u16string_view what, const std::string& detail) const {
        throw com::ComError(E_FAIL, u"The profile file '" + com::PathToUtf16(path_) + u"' " +
                                        std::u16string(what) + u": " + com::Utf8ToUtf16(detail));
    }

    std::string_view text_;
    const std::string& path_;
};

} // namespace

WmaProfileSet ParseProfileFile(std::string_view text, const std::string& utf8Path) {
    return ProfileFileParser(text, utf8Path).parse();
}

} // namespace orv::providers
