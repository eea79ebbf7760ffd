#pragma once
// How content JSON becomes field values, one codec per field type, and how reference fields follow a copied
// hierarchy. Readable types:
//   bool, integers, float, double, std::string, enums (number, or name with FW_ENUM_NAMES);
//   Vector2/3/4, Vector2Int/3Int ([x, y, ..] or {"x": ..}), Quaternion ([ex, ey, ez] Euler degrees, [x, y, z, w]
//   or {"x": .., "w": ..}), Color ([r, g, b(, a)], {"r": ..} or "#RRGGBB(AA)"), Color32, Rect, Bounds, Keyframe,
//   AnimationCurve ([keys] or {"keys": [..], "preWrapMode": .., "postWrapMode": ..});
//   std::vector of readable types; plain structs that list their fields with FW_JSON_RECORD;
//   Ref<T> and T* of engine objects: a local id (number or string) for objects and components of the same file,
//   or an asset reference ({"resource": path}, {"address": a}, {"guid": g}, {"file": path}, inline {"type": ..});
//   types with their own ReadField(const Json&, FieldReader&) member (dictionaries, scene events, asset
//   references).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Json.h"
#include "engine/data/JsonRecord.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#include "engine/math/WrapMode.h"

namespace engine {

FW_ENUM_NAMES(WrapMode, Default, Once, Clamp, Loop, PingPong, ClampForever)

/// The codec of one field type; see the list at the top of this file.
template <class T>
struct FieldCodec {
    static_assert(sizeof(T) == 0,
                  "this field type cannot be read from content: give the struct a FW_JSON_RECORD table, or the type a "
                  "ReadField(const Json&, FieldReader&) member");
};

namespace field_detail {

/// "a number", "a string", "a list" ... for messages.
std::string KindOf(const Json& json);
/// "expected <what>, found <kind of json>".
std::string Expected(std::string_view what, const Json& json);
/// Reads an array of exactly `count` numbers, or an object with the given member names (a subset is fine).
bool ReadFloats(const Json& json, float* out, int count, const char* const* names, FieldReader& reader);
/// Reads an array of exactly `count` integers, or an object with the given member names.
bool ReadInts(const Json& json, int* out, int count, const char* const* names, FieldReader& reader);
bool ReadColor(const Json& json, Color& out, FieldReader& reader);
bool ReadColor32(const Json& json, Color32& out, FieldReader& reader);
bool ReadQuaternion(const Json& json, Quaternion& out, FieldReader& reader);
bool ReadKeyframe(const Json& json, Keyframe& out, FieldReader& reader);
bool ReadCurve(const Json& json, AnimationCurve& out, FieldReader& reader);
bool ReadBounds(const Json& json, Bounds& out, FieldReader& reader);
/// "local id 3" / "local id 'door'".
std::string DescribeId(const Json& id);
/// What a local object is, for messages: "object 'Door'" or "component 'Hinge' on 'Door'".
std::string DescribeLocal(const Object* object);

template <class T>
inline constexpr bool kIsInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> && !std::is_same_v<T, char8_t> &&
    !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>;

/// True for types whose objects live in a hierarchy (and so may point into a copied one).
template <class T>
inline constexpr bool kIsSceneType =
    std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T> || std::is_same_v<T, Object>;

/// A local object (object or component of the file) as the field's type wants it, or null.
template <class T>
T* PickLocal(Object* object) {
    if (!object) return nullptr;
    if (auto* exact = dynamic_cast<T*>(object)) return exact;
    if constexpr (std::is_base_of_v<GameObject, T>) {
        if (auto* c = dynamic_cast<Component*>(object)) return dynamic_cast<T*>(c->GetGameObject());
    } else if constexpr (std::is_base_of_v<Component, T>) {
        GameObject* owner = dynamic_cast<GameObject*>(object);
        if (!owner)
            if (auto* c = dynamic_cast<Component*>(object)) owner = c->GetGameObject();
        if (owner) return owner->GetComponent<T>();
    }
    return nullptr;
}

/// An asset as the field's type wants it: the object itself, or the component of a template's root.
template <class T>
Object* PickAsset(Object* candidate) {
    if (auto* exact = dynamic_cast<T*>(candidate)) return exact;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* go = dynamic_cast<GameObject*>(candidate)) return go->GetComponent<T>();
    }
    return nullptr;
}

/// Reads a reference field's value: a local id, an asset reference, or null.
template <class T>
bool ReadObject(const Json& json, T*& out, FieldReader& reader) {
    if (json.is_null()) {
        out = nullptr;
        return true;
    }
    if (json.is_number_integer() || json.is_string()) {
        if (!reader.context) return reader.Fail("local references can only be read from a file");
        Object* local = reader.context->FindLocal(json);
        if (!local) return reader.Fail(DescribeId(json) + " is not used by any object or component of this file");
        T* picked = PickLocal<T>(local);
        if (!picked)
            return reader.Fail(DescribeId(json) + " is " + DescribeLocal(local) + ", which has no " +
                               std::string(TypeName<T>()));
        out = picked;
        return true;
    }
    if (json.is_object()) {
        if (!reader.context) return reader.Fail("asset references can only be read from a file");
        std::string error;
        Object* asset = reader.context->FindAsset(json, AssetMatch{TypeName<T>(), &PickAsset<T>}, error);
        if (!asset) return reader.Fail(error);
        out = static_cast<T*>(asset);
        return true;
    }
    return reader.Fail(Expected("a local id or an asset reference", json));
}

/// Reads the member `name` of a struct, prefixing its problem with the member's name.
template <class V>
void ReadMember(const Json& json, V& member, const char* name, FieldReader& reader) {
    const bool clean = reader.error.empty();
    FieldCodec<V>::Read(json, member, reader);
    if (clean && !reader.error.empty()) reader.error = std::string("'") + name + "': " + reader.error;
}

}  // namespace field_detail

/// Reads `json` into `value`. On a problem the value, or the part of it that had the problem, keeps its default
/// and the first problem is recorded in `reader`.
template <class T>
bool ReadField(const Json& json, T& value, FieldReader& reader) {
    return FieldCodec<T>::Read(json, value, reader);
}

/// True when values of T may refer to objects of a hierarchy, so a copy must re-point them.
template <class T>
inline constexpr bool kFieldHasReferences = FieldCodec<T>::kHasReferences;

/// Re-points references of a copied value to the copies of their targets.
template <class T>
void RemapField(T& value, const CloneMap& map) {
    if constexpr (kFieldHasReferences<T>) FieldCodec<T>::Remap(value, map);
}

///@name Codecs

template <>
struct FieldCodec<bool> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, bool& value, FieldReader& reader) {
        if (!json.is_boolean()) return reader.Fail(field_detail::Expected("true or false", json));
        value = json.get<bool>();
        return true;
    }
};

template <class T>
requires field_detail::kIsInteger<T>
struct FieldCodec<T> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, T& value, FieldReader& reader) {
        if (!json.is_number()) return reader.Fail(field_detail::Expected("a whole number", json));
        if (!json_detail::ReadInteger(json, value))
            return reader.Fail(json.dump() + " is not a whole number that fits the field");
        return true;
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, T& value, FieldReader& reader) {
        if (!json.is_number()) return reader.Fail(field_detail::Expected("a number", json));
        const double number = json.get<double>();
        if constexpr (std::is_same_v<T, float>)
            if (std::fabs(number) > double(std::numeric_limits<float>::max()))
                return reader.Fail(json.dump() + " is too large for the field");
        value = static_cast<T>(number);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, std::string& value, FieldReader& reader) {
        if (!json.is_string()) return reader.Fail(field_detail::Expected("a text", json));
        value = json.get_ref<const std::string&>();
        return true;
    }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, E& value, FieldReader& reader) {
        if constexpr (NamedEnum<E>) {
            if (json.is_string()) {
                if (auto parsed = ParseEnum<E>(json.get_ref<const std::string&>())) {
                    value = *parsed;
                    return true;
                }
                return reader.Fail(json.dump() + " is not a " + std::string(TypeName<E>()) + " name");
            }
        }
        std::underlying_type_t<E> number{};
        if (!json.is_number() || !json_detail::ReadInteger(json, number))
            return reader.Fail(
                field_detail::Expected(NamedEnum<E> ? "an enumerator name or number" : "a number", json));
        value = static_cast<E>(number);
        return true;
    }
};

/// Vectors and other small float tuples: their component names.
template <class T, int N>
struct FloatTupleCodec {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, T& value, FieldReader& reader) {
        static constexpr const char* kNames[] = {"x", "y", "z", "w"};
        float parts[4] = {};
        for (int i = 0; i < N; ++i)
            parts[i] = value[i];
        if (!field_detail::ReadFloats(json, parts, N, kNames, reader)) return false;
        for (int i = 0; i < N; ++i)
            value[i] = parts[i];
        return true;
    }
};
template <>
struct FieldCodec<Vector2> : FloatTupleCodec<Vector2, 2> {};
template <>
struct FieldCodec<Vector3> : FloatTupleCodec<Vector3, 3> {};
template <>
struct FieldCodec<Vector4> : FloatTupleCodec<Vector4, 4> {};

template <>
struct FieldCodec<Vector2Int> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, Vector2Int& value, FieldReader& reader) {
        static constexpr const char* kNames[] = {"x", "y"};
        int parts[2] = {value.x, value.y};
        if (!field_detail::ReadInts(json, parts, 2, kNames, reader)) return false;
        value = Vector2Int(parts[0], parts[1]);
        return true;
    }
};
template <>
struct FieldCodec<Vector3Int> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, Vector3Int& value, FieldReader& reader) {
        static constexpr const char* kNames[] = {"x", "y", "z"};
        int parts[3] = {value.x, value.y, value.z};
        if (!field_detail::ReadInts(json, parts, 3, kNames, reader)) return false;
        value = Vector3Int(parts[0], parts[1], parts[2]);
        return true;
    }
};

template <>
struct FieldCodec<Rect> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, Rect& value, FieldReader& reader) {
        static constexpr const char* kNames[] = {"x", "y", "width", "height"};
        float parts[4] = {value.x, value.y, value.width, value.height};
        if (!field_detail::ReadFloats(json, parts, 4, kNames, reader)) return false;
        value = Rect(parts[0], parts[1], parts[2], parts[3]);
        return true;
    }
};

template <>
struct FieldCodec<Quaternion> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, Quaternion& value, FieldReader& reader) {
        return field_detail::ReadQuaternion(json, value, reader);
    }
};
template <>
struct FieldCodec<Color> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, Color& value, FieldReader& reader) {
        return field_detail::ReadColor(json, value, reader);
    }
};
template <>
struct FieldCodec<Color32> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, Color32& value, FieldReader& reader) {
        return field_detail::ReadColor32(json, value, reader);
    }
};
template <>
struct FieldCodec<Bounds> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, Bounds& value, FieldReader& reader) {
        return field_detail::ReadBounds(json, value, reader);
    }
};
template <>
struct FieldCodec<Keyframe> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, Keyframe& value, FieldReader& reader) {
        return field_detail::ReadKeyframe(json, value, reader);
    }
};
template <>
struct FieldCodec<AnimationCurve> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, AnimationCurve& value, FieldReader& reader) {
        return field_detail::ReadCurve(json, value, reader);
    }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
    static constexpr bool kHasReferences = kFieldHasReferences<T>;
    static bool Read(const Json& json, std::vector<T, A>& value, FieldReader& reader) {
        if (!json.is_array()) return reader.Fail(field_detail::Expected("a list", json));
        std::vector<T, A> out;
        out.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            T element{};
            const bool clean = reader.error.empty();
            FieldCodec<T>::Read(json[i], element, reader);
            if (clean && !reader.error.empty()) reader.error = "item " + std::to_string(i) + ": " + reader.error;
            out.push_back(std::move(element));
        }
        value = std::move(out);
        return true;
    }
    static void Remap(std::vector<T, A>& value, const CloneMap& map) {
        for (auto& element : value)
            RemapField(element, map);
    }
};

/// Structs that list their fields with FW_JSON_RECORD (plain nested values of components and assets).
template <class T>
requires JsonRecordType<T>
struct FieldCodec<T> {
    static constexpr bool kHasReferences = [] {
        using Fields = decltype(FwJsonFields(static_cast<const T*>(nullptr)));
        return []<size_t... I>(std::index_sequence<I...>) {
            return (
                kFieldHasReferences<
                    std::remove_cvref_t<decltype(std::declval<T&>().*(std::get<I>(std::declval<Fields>()).member))>> ||
                ... || false);
        }
        (std::make_index_sequence<std::tuple_size_v<Fields>>{});
    }();
    static bool Read(const Json& json, T& value, FieldReader& reader) {
        if (!json.is_object()) return reader.Fail(field_detail::Expected("an object", json));
        const auto fields = FwJsonFields(static_cast<const T*>(&value));
        for (auto it = json.begin(); it != json.end(); ++it) {
            bool known = false;
            std::apply(
                [&](const auto&... field) {
                    auto one = [&](const auto& f) {
                        if (known || it.key() != f.name) return;
                        known = true;
                        field_detail::ReadMember(it.value(), value.*f.member, f.name, reader);
                    };
                    (one(field), ...);
                },
                fields);
            if (!known) reader.Fail(std::string(TypeName<T>()) + " has no field '" + it.key() + "'");
        }
        return true;
    }
    static void Remap(T& value, const CloneMap& map) {
        std::apply([&](const auto&... field) { (RemapField(value.*field.member, map), ...); },
                   FwJsonFields(static_cast<const T*>(&value)));
    }
};

/// Weak references to engine objects: local ids or assets.
template <class T>
requires std::is_base_of_v<Object, T>
struct FieldCodec<Ref<T>> {
    static constexpr bool kHasReferences = field_detail::kIsSceneType<T>;
    static bool Read(const Json& json, Ref<T>& value, FieldReader& reader) {
        T* object = nullptr;
        if (!field_detail::ReadObject(json, object, reader)) return false;
        value = Ref<T>(object);
        return true;
    }
    static void Remap(Ref<T>& value, const CloneMap& map) {
        if (Object* copy = map.Find(value.Get())) value = Ref<T>(dynamic_cast<T*>(copy));
    }
};

/// Plain pointers to engine objects known to outlive the holder (assets, objects of the same hierarchy).
template <class T>
requires std::is_base_of_v<Object, T>
struct FieldCodec<T*> {
    static constexpr bool kHasReferences = field_detail::kIsSceneType<T>;
    static bool Read(const Json& json, T*& value, FieldReader& reader) {
        return field_detail::ReadObject(json, value, reader);
    }
    static void Remap(T*& value, const CloneMap& map) {
        if (Object* copy = map.Find(value)) value = dynamic_cast<T*>(copy);
    }
};

/// A type that reads itself: `bool ReadField(const Json&, FieldReader&)`, and optionally
/// `void RemapField(const CloneMap&)` with `static constexpr bool kFieldHasReferences`.
template <class T>
concept SelfReadingField = requires(T& value, const Json& json, FieldReader& reader) {
    { value.ReadField(json, reader) } -> std::convertible_to<bool>;
};

template <class T>
requires SelfReadingField<T>
struct FieldCodec<T> {
    static constexpr bool kHasReferences = [] {
        if constexpr (requires { T::kFieldHasReferences; })
            return bool(T::kFieldHasReferences);
        else
            return false;
    }();
    static bool Read(const Json& json, T& value, FieldReader& reader) { return value.ReadField(json, reader); }
    static void Remap(T& value, const CloneMap& map) {
        if constexpr (requires { value.RemapField(map); }) value.RemapField(map);
    }
};

}  // namespace engine
