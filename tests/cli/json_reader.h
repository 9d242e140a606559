// A strict reader of one JSON text, for checking what orvane writes: it
// rejects what the JSON grammar rejects (raw control characters in strings,
// bad escapes, trailing text) instead of guessing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orv::testing {

struct JsonValue;
using JsonObject = std::map<std::string, JsonValue, std::less<>>;
using JsonArray = std::vector<JsonValue>;

struct JsonValue {
    // Strings are UTF-8; numbers are whole numbers, all orvane writes.
    std::variant<std::nullptr_t, bool, std::int64_t, std::string, JsonArray, JsonObject> value;

    const JsonObject& object() const { return std::get<JsonObject>(value); }
    const JsonArray& array() const { return std::get<JsonArray>(value); }
    const std::string& string() const { return std::get<std::string>(value); }
    std::int64_t number() const { return std::get<std::int64_t>(value); }
    bool isNull() const { return std::holds_alternative<std::nullptr_t>(value); }
    const JsonValue& operator[](std::string_view key) const;
};

// Throws std::runtime_error naming the offset of the first fault.
JsonValue ParseJson(std::string_view text);

} // namespace orv::testing
