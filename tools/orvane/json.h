// JSON objects written on one line. Strings come out as pure ASCII: quotes,
// backslashes, control characters and everything beyond ASCII are escaped.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orv::cli {

std::string JsonString(std::u16string_view text);

class JsonObject {
public:
    JsonObject& add(std::string_view key, std::u16string_view text);
    JsonObject& add(std::string_view key, std::int64_t number);
    JsonObject& add(std::string_view key, std::span<const std::u16string> texts);
    JsonObject& addNull(std::string_view key);
    std::string text() const { return "{" + members_ + "}"; }

private:
    void addKey(std::string_view key);
    std::string members_;
};

} // namespace orv::cli
