#pragma once
// One named analytics parameter. The value keeps its type, since each service converts it its own way.
#include <cstdint>
#include <string>
#include <variant>

namespace game {

/// A value of a type the services do not know: its type name and its own text.
struct OtherValue {
    std::string typeName;
    std::string text;
};

struct EventParameter {
    using ValueType = std::variant<std::monostate, std::string, int32_t, float, double, bool, OtherValue>;

    std::string Key;
    ValueType Value;

    EventParameter() = default;
    EventParameter(std::string key, const char* value)
        : Key(std::move(key)), Value(value ? ValueType(std::string(value)) : ValueType()) {}
    EventParameter(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
    EventParameter(std::string key, int32_t value) : Key(std::move(key)), Value(value) {}
    EventParameter(std::string key, float value) : Key(std::move(key)), Value(value) {}
    EventParameter(std::string key, double value) : Key(std::move(key)), Value(value) {}
    EventParameter(std::string key, bool value) : Key(std::move(key)), Value(value) {}
    EventParameter(std::string key, std::monostate) : Key(std::move(key)) {}
    /// A value of another type, carried as its text.
    EventParameter(std::string key, OtherValue value) : Key(std::move(key)), Value(std::move(value)) {}
};

}  // namespace game
