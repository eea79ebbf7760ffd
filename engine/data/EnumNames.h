#pragma once
// Names of enumerators, for content files and for texts that show an enum by name. Declare them once, next to
// the enum and in its namespace:
//
//     enum class SkinType { Bike = 0, Player = 1 };
//     FW_ENUM_NAMES(SkinType, Bike, Player)
//
// Content may then write a SkinType field as "Player" or as 1.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/data/JsonRecord.h"

namespace engine {

/// One enumerator and its name.
template <class E>
struct EnumEntry {
    std::string_view name;  ///< the enumerator as written in code
    E value;                ///< its value
};

/// An enum that declared its names with FW_ENUM_NAMES.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(const E* e) {
    FwEnumEntries(e);
};

/// The name of `value`, or its number as text when no enumerator has that value.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& entry : FwEnumEntries(static_cast<const E*>(nullptr)))
        if (entry.value == value) return std::string(entry.name);
    return std::to_string(static_cast<long long>(value));
}

/// The enumerator called `name` (exact, case-sensitive), or nullopt.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& entry : FwEnumEntries(static_cast<const E*>(nullptr)))
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

}  // namespace engine

#define FW_ENUM_DETAIL_ENTRY(Type, name) ::engine::EnumEntry<Type>{#name, Type::name},

/// Declares the enumerator names of `Type`; place it in Type's namespace after the enum.
#define FW_ENUM_NAMES(Type, ...)                                                             \
    inline constexpr auto FwEnumEntries(const Type*) noexcept {                              \
        return std::array{FW_JSON_DETAIL_FOR_EACH(FW_ENUM_DETAIL_ENTRY, Type, __VA_ARGS__)}; \
    }
