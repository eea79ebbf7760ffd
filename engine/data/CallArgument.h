#pragma once
// The argument a scene-wired call passes to a component method: none, or one plain value or object.
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

/// What a method wired from content takes.
enum class CallArgumentKind { None, Bool, Int, Float, String, Vector2, Object };

/// One argument of a wired call (only the member of its kind is meaningful).
struct CallArgument {
    CallArgumentKind kind = CallArgumentKind::None;  ///< which member holds the value
    bool boolValue = false;                          ///< for Bool
    int intValue = 0;                                ///< for Int
    float floatValue = 0;                            ///< for Float
    std::string stringValue;                         ///< for String
    engine::Vector2 vector2Value;                    ///< for Vector2
    Ref<Object> objectValue;                         ///< for Object

    ///@name Making arguments
    static CallArgument None() { return {}; }
    static CallArgument Of(bool v) {
        CallArgument a;
        a.kind = CallArgumentKind::Bool;
        a.boolValue = v;
        return a;
    }
    static CallArgument Of(int v) {
        CallArgument a;
        a.kind = CallArgumentKind::Int;
        a.intValue = v;
        return a;
    }
    static CallArgument Of(float v) {
        CallArgument a;
        a.kind = CallArgumentKind::Float;
        a.floatValue = v;
        return a;
    }
    static CallArgument Of(std::string v) {
        CallArgument a;
        a.kind = CallArgumentKind::String;
        a.stringValue = std::move(v);
        return a;
    }
    static CallArgument Of(const char* v) { return Of(std::string(v)); }
    static CallArgument Of(engine::Vector2 v) {
        CallArgument a;
        a.kind = CallArgumentKind::Vector2;
        a.vector2Value = v;
        return a;
    }
    static CallArgument Of(const Object* v) {
        CallArgument a;
        a.kind = CallArgumentKind::Object;
        a.objectValue = Ref<Object>(v);
        return a;
    }
};

/// "none", "bool", "int", "float", "string", "object".
inline const char* CallArgumentKindName(CallArgumentKind kind) {
    switch (kind) {
        case CallArgumentKind::None:
            return "none";
        case CallArgumentKind::Bool:
            return "bool";
        case CallArgumentKind::Int:
            return "int";
        case CallArgumentKind::Float:
            return "float";
        case CallArgumentKind::String:
            return "string";
        case CallArgumentKind::Vector2:
            return "Vector2";
        case CallArgumentKind::Object:
            return "object";
    }
    return "none";
}

}  // namespace engine
