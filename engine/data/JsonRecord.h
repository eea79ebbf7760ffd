#pragma once
// JsonUtility-style mapping of the game's saved records. A record lists its fields once:
//
//     struct WorldProgress { int world = 1; std::string name; std::vector<int> times; Kind kind = Kind::A; };
//     FW_JSON_RECORD(WorldProgress, world, name, times, kind)
//
// and is then written with ToJson (compact, fields in the listed order, enums as integers) and read back with
// FromJson or FromJsonOverwrite. Reading is lenient the way JsonUtility is: a missing member, or one of the wrong
// type, leaves the field as it was, and unknown members are ignored; only malformed text throws (JsonError).
//
// Mappable values: bool, integers (not character types), float, double, std::string, enums, records and
// std::vector of any of these. Put FW_JSON_RECORD in the record's own namespace, after the record and before the
// first ToJson/FromJson of it, so lookup finds it. Inside a class template use FW_JSON_RECORD_FRIEND in the body.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/Json.h"

namespace engine {

/// One field of a record's table: the JSON member name and the data member it maps.
template <class Record, class Value>
struct JsonField {
    const char* name;       ///< member name in the JSON text
    Value Record::*member;  ///< the record's data member
};

/// A type that declared its fields with FW_JSON_RECORD or FW_JSON_RECORD_FRIEND.
template <class T>
concept JsonRecordType = requires(const T* record) {
    FwJsonFields(record);
};

namespace json_detail {

template <class T>
inline constexpr bool kIsCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !kIsCharacter<T>;

template <class T>
constexpr bool IsIntegerEnum() {
    if constexpr (std::is_enum_v<T>) {
        return kIsInteger<std::underlying_type_t<T>>;
    } else {
        return false;
    }
}

template <class T>
struct IsMappable : std::bool_constant<std::is_same_v<T, bool> || kIsInteger<T> || std::is_same_v<T, float> ||
                                       std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                                       IsIntegerEnum<T>() || JsonRecordType<T>> {};

template <class T, class A>
struct IsMappable<std::vector<T, A>> : IsMappable<T> {};

template <class T>
struct IsVector : std::false_type {};

template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/// The double whose shortest text is the float's shortest text, so 0.1f is written 0.1 and reads back as 0.1f.
double FloatForJson(float value) noexcept;

template <class T>
bool ReadInteger(const Json& json, T& value) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (!std::in_range<T>(number)) return false;
        value = static_cast<T>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (!std::in_range<T>(number)) return false;
        value = static_cast<T>(number);
        return true;
    }
    if (json.is_number_float()) {
        // 12.0 or 1e3 in an int field still reads; 2.5 or an out-of-range number keeps the field.
        const double number = json.get<double>();
        const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lower = std::is_signed_v<T> ? -upper : 0.0;
        if (!(number >= lower && number < upper) || std::trunc(number) != number) return false;
        value = static_cast<T>(number);
        return true;
    }
    return false;
}

}  // namespace json_detail

/// A value the record mapping can write and read.
template <class T>
concept JsonMappable = json_detail::IsMappable<T>::value;

///@name Value level (for wrappers that build or inspect the JSON tree themselves)
/// The JSON value JsonUtility would write for `value`.
template <JsonMappable T>
Json ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (json_detail::kIsInteger<T>) {
        if constexpr (std::is_signed_v<T>) {
            return Json(static_cast<std::int64_t>(value));
        } else {
            return Json(static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(json_detail::FloatForJson(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return ToJsonValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (json_detail::IsVector<T>::value) {
        Json out = Json::array();
        out.get_ref<Json::array_t&>().reserve(value.size());
        for (const auto& element : value)
            out.push_back(ToJsonValue<typename T::value_type>(element));
        return out;
    } else {
        Json out = Json::object();
        std::apply([&](const auto&... field) { (out.emplace(field.name, ToJsonValue(value.*field.member)), ...); },
                   FwJsonFields(&value));
        return out;
    }
}

/// Reads `json` into `value`; false, with `value` untouched, when `json` has the wrong type or is out of range.
/// Records read member by member (missing or ill-typed members keep their field); vectors are replaced, an
/// ill-typed element reading as the element type's default.
template <JsonMappable T>
bool ReadJsonValue(const Json& json, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        value = json.get<bool>();
        return true;
    } else if constexpr (json_detail::kIsInteger<T>) {
        return json_detail::ReadInteger(json, value);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (!json.is_number()) return false;
        const double number = json.get<double>();
        // A double beyond the float range does not fit the field, like any other wrong value.
        if constexpr (std::is_same_v<T, float>) {
            if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) return false;
        }
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!json_detail::ReadInteger(json, number)) return false;
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return false;
        value = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!json.is_array()) return false;
        T out;
        out.reserve(json.size());
        for (const Json& item : json) {
            typename T::value_type element{};
            ReadJsonValue(item, element);
            out.push_back(std::move(element));
        }
        value = std::move(out);
        return true;
    } else {
        if (!json.is_object()) return false;
        std::apply(
            [&](const auto&... field) {
                auto readMember = [&](const auto& f) {
                    const auto it = json.find(f.name);
                    if (it != json.end()) ReadJsonValue(*it, value.*f.member);
                };
                (readMember(field), ...);
            },
            FwJsonFields(static_cast<const T*>(&value)));
        return true;
    }
}

///@name Text level (the JsonUtility calls)
/// Compact JSON text of a record: `{"a":1,"b":"x"}`.
template <JsonRecordType T>
std::string ToJson(const T& record) {
    return DumpJson(ToJsonValue(record));
}

/// Fills `record` from `text`; members the text lacks keep their current values. Throws JsonError when the text is
/// malformed or not an object.
template <JsonRecordType T>
void FromJsonOverwrite(std::string_view text, T& record) {
    const Json json = ParseJson(text);
    if (!json.is_object()) throw JsonError("JSON must represent an object type.");
    ReadJsonValue(json, record);
}

/// A new record read from `text`, starting from the record's defaults. Throws JsonError like FromJsonOverwrite.
template <JsonRecordType T>
T FromJson(std::string_view text) {
    T record{};
    FromJsonOverwrite(text, record);
    return record;
}

}  // namespace engine

// Field-table macros. A field list may hold up to 256 names.
#define FW_JSON_DETAIL_PARENS ()
#define FW_JSON_DETAIL_EXPAND(...) \
    FW_JSON_DETAIL_EXPAND3(FW_JSON_DETAIL_EXPAND3(FW_JSON_DETAIL_EXPAND3(FW_JSON_DETAIL_EXPAND3(__VA_ARGS__))))
#define FW_JSON_DETAIL_EXPAND3(...) \
    FW_JSON_DETAIL_EXPAND2(FW_JSON_DETAIL_EXPAND2(FW_JSON_DETAIL_EXPAND2(FW_JSON_DETAIL_EXPAND2(__VA_ARGS__))))
#define FW_JSON_DETAIL_EXPAND2(...) \
    FW_JSON_DETAIL_EXPAND1(FW_JSON_DETAIL_EXPAND1(FW_JSON_DETAIL_EXPAND1(FW_JSON_DETAIL_EXPAND1(__VA_ARGS__))))
#define FW_JSON_DETAIL_EXPAND1(...) __VA_ARGS__
#define FW_JSON_DETAIL_FOR_EACH(macro, type, ...) \
    __VA_OPT__(FW_JSON_DETAIL_EXPAND(FW_JSON_DETAIL_FOR_EACH_STEP(macro, type, __VA_ARGS__)))
#define FW_JSON_DETAIL_FOR_EACH_STEP(macro, type, first, ...) \
    macro(type, first) __VA_OPT__(FW_JSON_DETAIL_FOR_EACH_AGAIN FW_JSON_DETAIL_PARENS(macro, type, __VA_ARGS__))
#define FW_JSON_DETAIL_FOR_EACH_AGAIN() FW_JSON_DETAIL_FOR_EACH_STEP
#define FW_JSON_DETAIL_FIELD(Type, field) ::engine::JsonField<Type, decltype(Type::field)>{#field, &Type::field},

/// Declares the serialised fields of `Type`, in order; place it in Type's namespace.
#define FW_JSON_RECORD(Type, ...)                                                            \
    inline constexpr auto FwJsonFields(const Type*) noexcept {                               \
        return std::tuple{FW_JSON_DETAIL_FOR_EACH(FW_JSON_DETAIL_FIELD, Type, __VA_ARGS__)}; \
    }

/// Same as FW_JSON_RECORD, written inside the class body; the form for class templates (`Type` = the class's name).
#define FW_JSON_RECORD_FRIEND(Type, ...)                                                     \
    friend constexpr auto FwJsonFields(const Type*) noexcept {                               \
        return std::tuple{FW_JSON_DETAIL_FOR_EACH(FW_JSON_DETAIL_FIELD, Type, __VA_ARGS__)}; \
    }
