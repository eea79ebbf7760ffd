/*
 * Turns JSON values into the compound field types of content, such as vectors, colours, rotations,
 * curves and boxes, and words the errors for values that do not fit. The readers work on local
 * copies and assign the target at the end, so a failed read leaves the field with its old value.
 * Lists must have an exact length, while objects may name some of the members, and an unknown
 * member is an error. ReadFloats and ReadInts do the shared work for the types made of plain
 * numbers; a failure goes through the FieldReader, whose result the caller passes on.
 */
#include "engine/data/FieldCodec.h"

#include <cctype>

namespace engine::field_detail {
namespace {

// Reads two hex digits starting at `at`, "7F" giving 7 * 16 + 15 = 127. It does not check the
// length, so the caller must make sure that both characters exist; `out` is left alone on failure.
bool HexByte(std::string_view text, size_t at, uint8_t& out) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int hi = digit(text[at]), lo = digit(text[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = uint8_t(hi * 16 + lo);
    return true;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view text, Color32& out) {
    // The length test also covers the fixed positions read below, the last of which is index 8 in
    // the nine-character form.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    // Alpha starts at 255, so the form without alpha is opaque. Filling a local colour keeps `out`
    // unchanged when a later digit is bad.
    Color32 c{0, 0, 0, 255};
    if (!HexByte(text, 1, c.r) || !HexByte(text, 3, c.g) || !HexByte(text, 5, c.b)) return false;
    if (text.size() == 9 && !HexByte(text, 7, c.a)) return false;
    out = c;
    return true;
}

// Tangents may be infinite (step curves); JSON has no infinity, so "Infinity" and "-Infinity" stand for it.
bool ReadTangent(const Json& json, float& out) {
    // Numbers are taken as they are, and of all texts just the two exact spellings are accepted;
    // anything else returns false without a message, which the caller then words.
    if (json.is_number()) {
        out = json.get<float>();
        return true;
    }
    if (json.is_string()) {
        const auto& s = json.get_ref<const std::string&>();
        if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

}  // namespace

// The phrases are made to follow "found" in Expected. Scalars show their value, while lists show
// their length and objects just their kind, which keeps messages short.
std::string KindOf(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return json.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + json.dump();
        case Json::value_t::string:
            // dump puts the text in quotes and escapes it, so an empty or odd string stays visible
            // in the message.
            return "the text " + json.dump();
        case Json::value_t::array:
            return "a list of " + std::to_string(json.size());
        case Json::value_t::object:
            return "an object";
        // Covers the remaining JSON kinds, binary and discarded values.
        default:
            return "an unreadable value";
    }
}

// A text in place of a number reads: expected a number, found the text "fast".
std::string Expected(std::string_view what, const Json& json) {
    return "expected " + std::string(what) + ", found " + KindOf(json);
}

// Reads `count` numbers from a list or from an object keyed by `names`. `count` must not exceed 8,
// the size of the local buffer, and `names` needs that many entries; lists ignore the names.
bool ReadFloats(const Json& json, float* out, int count, const char* const* names, FieldReader& reader) {
    float parts[8];
    // Starts from the current values, so an object that names some members leaves the others as
    // they were: {"y": 2} changes y alone.
    for (int i = 0; i < count; ++i)
        parts[i] = out[i];
    if (json.is_array()) {
        if (int(json.size()) != count)
            return reader.Fail(Expected("a list of " + std::to_string(count) + " numbers", json));
        for (int i = 0; i < count; ++i) {
            if (!json[size_t(i)].is_number())
                return reader.Fail(Expected("a list of " + std::to_string(count) + " numbers", json));
            parts[i] = json[size_t(i)].get<float>();
        }
    } else if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            int index = -1;
            for (int i = 0; i < count; ++i)
                if (it.key() == names[i]) index = i;
            // A misspelt member is reported instead of ignored, since it would otherwise silently
            // leave the old value in place.
            if (index < 0) return reader.Fail("unknown member '" + it.key() + "'");
            if (!it.value().is_number()) return reader.Fail("'" + it.key() + "': " + Expected("a number", it.value()));
            parts[index] = it.value().get<float>();
        }
    } else {
        return reader.Fail(Expected("a list of " + std::to_string(count) + " numbers", json));
    }
    // Reached when every part has been read, so an error halfway through cannot leave a
    // half-written vector.
    for (int i = 0; i < count; ++i)
        out[i] = parts[i];
    return true;
}

bool ReadInts(const Json& json, int* out, int count, const char* const* names, FieldReader& reader) {
    int parts[8];
    for (int i = 0; i < count; ++i)
        parts[i] = out[i];
    // The kind is tested first, so ReadInteger sees numbers only, and its own refusal counts as a
    // failure too.
    auto one = [&](const Json& v, int& target) { return v.is_number() && json_detail::ReadInteger(v, target); };
    if (json.is_array()) {
        if (int(json.size()) != count)
            return reader.Fail(Expected("a list of " + std::to_string(count) + " whole numbers", json));
        for (int i = 0; i < count; ++i)
            if (!one(json[size_t(i)], parts[i]))
                return reader.Fail(Expected("a list of " + std::to_string(count) + " whole numbers", json));
    } else if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            int index = -1;
            for (int i = 0; i < count; ++i)
                if (it.key() == names[i]) index = i;
            if (index < 0) return reader.Fail("unknown member '" + it.key() + "'");
            // Writes into the local buffer, so even a failed conversion here does not touch the
            // target.
            if (!one(it.value(), parts[index]))
                return reader.Fail("'" + it.key() + "': " + Expected("a whole number", it.value()));
        }
    } else {
        return reader.Fail(Expected("a list of " + std::to_string(count) + " whole numbers", json));
    }
    for (int i = 0; i < count; ++i)
        out[i] = parts[i];
    return true;
}

bool ReadColor(const Json& json, Color& out, FieldReader& reader) {
    if (json.is_string()) {
        Color32 c;
        if (!ParseHexColor(json.get_ref<const std::string&>(), c))
            return reader.Fail(json.dump() + " is not a colour (write \"#RRGGBB\" or \"#RRGGBBAA\")");
        out = Color(c);
        return true;
    }
    static constexpr const char* kNames[] = {"r", "g", "b", "a"};
    // Alpha starts at 1 instead of the current value, so a list of three gives an opaque colour; a
    // list of four overwrites it.
    float parts[4] = {out.r, out.g, out.b, 1.0f};
    if (json.is_array() && json.size() == 3) {
        if (!ReadFloats(json, parts, 3, kNames, reader)) return false;
    } else if (json.is_object()) {
        // An object may leave out members, so alpha starts from the current value here, as the
        // other channels do.
        parts[3] = out.a;
        if (!ReadFloats(json, parts, 4, kNames, reader)) return false;
    } else if (!ReadFloats(json, parts, 4, kNames, reader)) {
        return false;
    }
    out = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

bool ReadColor32(const Json& json, Color32& out, FieldReader& reader) {
    if (json.is_string()) {
        // Can write straight to `out` because ParseHexColor assigns it on success only.
        if (!ParseHexColor(json.get_ref<const std::string&>(), out))
            return reader.Fail(json.dump() + " is not a colour (write \"#RRGGBB\" or \"#RRGGBBAA\")");
        return true;
    }
    static constexpr const char* kNames[] = {"r", "g", "b", "a"};
    int parts[4] = {out.r, out.g, out.b, out.a};
    // A list of three sets the colour and makes it opaque; in the object form a missing alpha
    // keeps its value.
    const int count = json.is_array() && json.size() == 3 ? 3 : 4;
    if (count == 3) parts[3] = 255;
    if (!ReadInts(json, parts, count, kNames, reader)) return false;
    // Has to run before the conversion to uint8_t, which would wrap 256 to 0 without notice.
    for (int p : parts)
        if (p < 0 || p > 255) return reader.Fail("colour channels of a Color32 lie in 0..255");
    out = Color32(uint8_t(parts[0]), uint8_t(parts[1]), uint8_t(parts[2]), uint8_t(parts[3]));
    return true;
}

bool ReadQuaternion(const Json& json, Quaternion& out, FieldReader& reader) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    // The length decides the meaning: three numbers are Euler angles, four are the quaternion's
    // own components.
    if (json.is_array() && json.size() == 3) {
        float euler[3] = {};
        if (!ReadFloats(json, euler, 3, kNames, reader)) return false;
        out = Quaternion::Euler(euler[0], euler[1], euler[2]);
        return true;
    }
    if (json.is_object() && json.contains("euler")) {
        // Rejects "euler" next to any other member, because the two ways of giving a rotation
        // could contradict each other.
        if (json.size() != 1) return reader.Fail("a rotation gives either \"euler\" or x, y, z and w");
        float euler[3] = {};
        // The angles may be a list or an object; for an object the first three names x, y and z
        // apply, and an omitted angle is 0 because the buffer starts at zero.
        if (!ReadFloats(json["euler"], euler, 3, kNames, reader)) return false;
        out = Quaternion::Euler(euler[0], euler[1], euler[2]);
        return true;
    }
    // Members missing from an object keep the current component, and the four numbers are passed
    // on as written, without normalising them here.
    float parts[4] = {out.x, out.y, out.z, out.w};
    if (!ReadFloats(json, parts, 4, kNames, reader)) return false;
    out = Quaternion(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

bool ReadKeyframe(const Json& json, Keyframe& out, FieldReader& reader) {
    Keyframe key = out;
    // The pointers lead into the local copy and must stay in the order of the names below, since
    // one index serves both arrays.
    float* slots[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
    static constexpr const char* kNames[] = {"time", "value", "inTangent", "outTangent"};
    if (json.is_array()) {
        // A key of two numbers leaves both tangents as they were in the key passed in.
        if (json.size() != 2 && json.size() != 4)
            return reader.Fail(Expected("a key [time, value] or [time, value, inTangent, outTangent]", json));
        for (size_t i = 0; i < json.size(); ++i) {
            // In a list, time and value must be real numbers, and just the last two places accept
            // the infinity texts. ReadTangent stores its result directly, so the line after the
            // check copies the first two alone.
            bool ok = i < 2 ? json[i].is_number() : ReadTangent(json[i], *slots[i]);
            if (!ok) return reader.Fail(Expected("numbers in a key", json[i]));
            if (i < 2) *slots[i] = json[i].get<float>();
        }
    } else if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            int index = -1;
            for (int i = 0; i < 4; ++i)
                if (it.key() == kNames[i]) index = i;
            if (index < 0) return reader.Fail("unknown member '" + it.key() + "' of a key");
            if (!ReadTangent(it.value(), *slots[index]))
                return reader.Fail("'" + it.key() + "': " + Expected("a number", it.value()));
        }
    } else {
        return reader.Fail(Expected("a key", json));
    }
    out = key;
    return true;
}

bool ReadCurve(const Json& json, AnimationCurve& out, FieldReader& reader) {
    // A bare list is the list of keys itself. For an object the pointer is cleared first and set
    // when "keys" turns up, so null afterwards means that no keys were given.
    const Json* keys = &json;
    AnimationCurve curve = out;
    if (json.is_object()) {
        keys = nullptr;
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.key() == "keys") {
                keys = &it.value();
            } else if (it.key() == "preWrapMode" || it.key() == "postWrapMode") {
                WrapMode mode = WrapMode::ClampForever;
                // Wrap modes go through the codec for enums, which reports its own error, so this
                // passes the failure on without adding one.
                if (!FieldCodec<WrapMode>::Read(it.value(), mode, reader)) return false;
                (it.key() == "preWrapMode" ? curve.preWrapMode : curve.postWrapMode) = mode;
            } else {
                return reader.Fail("unknown member '" + it.key() + "' of a curve");
            }
        }
        // An object without keys changes the wrap modes alone and keeps the curve's existing keys.
        if (!keys) {
            out = curve;
            return true;
        }
    }
    if (!keys->is_array()) return reader.Fail(Expected("a list of keys", *keys));
    std::vector<Keyframe> list;
    list.reserve(keys->size());
    for (const Json& k : *keys) {
        // A fresh key for each entry, so omitted tangents take the defaults of Keyframe and not
        // those of the entry before.
        Keyframe key;
        if (!ReadKeyframe(k, key, reader)) return false;
        list.push_back(key);
    }
    // The keys are set together after all of them were read, replacing the old ones; an empty list
    // therefore asks for a curve without keys.
    curve.SetKeys(std::move(list));
    out = std::move(curve);
    return true;
}

bool ReadBounds(const Json& json, Bounds& out, FieldReader& reader) {
    if (!json.is_object()) return reader.Fail(Expected("{\"center\": .., \"size\": ..}", json));
    static constexpr const char* kNames[] = {"x", "y", "z"};
    // Works on a copy, so members that are not given keep their value and a bad one leaves the box
    // as it was.
    Bounds b = out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Starts from zero for each member, so an axis left out of an object such as {"x": 1}
        // becomes 0 instead of keeping its old value.
        float v[3] = {};
        // Checked before reading, so that the last branch below can only mean "extents".
        if (it.key() != "center" && it.key() != "size" && it.key() != "extents")
            return reader.Fail("unknown member '" + it.key() + "' of a box");
        if (!ReadFloats(it.value(), v, 3, kNames, reader)) return false;
        Vector3 vec(v[0], v[1], v[2]);
        if (it.key() == "center")
            b.center = vec;
        else if (it.key() == "size")
            b.SetSize(vec);
        else
            b.extents = vec;
    }
    out = b;
    return true;
}

std::string DescribeId(const Json& id) {
    // dump shows an id of any JSON kind, and a text id appears in quotes.
    return "local id " + id.dump();
}

// Names an object for messages, trying the more telling forms first. `object` must not be null,
// because the last line reads its name when neither cast matches.
std::string DescribeLocal(const Object* object) {
    if (auto* go = dynamic_cast<const GameObject*>(object)) return "object '" + go->GetName() + "'";
    // A component may have no GameObject, in which case the name between the quotes stays empty.
    if (auto* c = dynamic_cast<const Component*>(object))
        return "component '" + c->GetTypeName() + "' on '" + (c->GetGameObject() ? c->GetGameObject()->GetName() : "") +
               "'";
    return "'" + object->GetName() + "'";
}

}  // namespace engine::field_detail
