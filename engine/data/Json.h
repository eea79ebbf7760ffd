#pragma once
// The engine's JSON value and its parse helpers. Saved records rely on member order, so the value keeps the order
// in which members were written or read.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// A JSON value whose objects keep their members in insertion (or text) order.
using Json = nlohmann::ordered_json;

/// Malformed JSON text, or text that does not have the shape the reader needs.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

/// Parses `text`; throws JsonError carrying the parser's message when it is not one well-formed JSON value.
Json ParseJson(std::string_view text);

/// Parses `text`; nullopt when it is not one well-formed JSON value. Never throws.
std::optional<Json> TryParseJson(std::string_view text) noexcept;

/// Compact text of a value (`{"a":1,"b":"x"}`): shortest numbers that read back exactly, floats always with a
/// fraction or exponent (1.0), NaN and infinity as null, bytes that are not UTF-8 as U+FFFD.
std::string DumpJson(const Json& value);

}  // namespace engine
