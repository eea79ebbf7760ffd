#pragma once
// A key that names tweens for killing, completing and queries: a number, a text, an engine object or any other
// object by address. A tween's id and its target are both keys of this kind.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

/// Identity of a tween's id or target. Engine objects compare by their object identity, so a key made from a
/// destroyed object never matches a later object at the same address.
class TweenId {
public:
    /// What the key holds.
    enum class Kind : uint8_t { None, Number, Text, Object, Pointer };

    ///@name Construction (implicit, so any of these can be passed where a key is taken)
    /// No key: matches nothing.
    TweenId() = default;
    /// No key either.
    TweenId(std::nullptr_t) {}
    /// A number.
    TweenId(int number) : kind_(Kind::Number), number_(number) {}
    TweenId(int64_t number) : kind_(Kind::Number), number_(number) {}
    /// A text (null gives no key).
    TweenId(const char* text) : kind_(text ? Kind::Text : Kind::None), text_(text ? text : "") {}
    TweenId(std::string_view text) : kind_(Kind::Text), text_(text) {}
    TweenId(const std::string& text) : kind_(Kind::Text), text_(text) {}
    /// An engine object (game object, component, asset); null gives no key.
    template <class T>
    requires std::derived_from<T, Object> TweenId(const T* object) {
        if (object) {
            kind_ = Kind::Object;
            object_ = object->GetObjectId();
            pointer_ = static_cast<const Object*>(object);
        }
    }
    /// Any other object, by address; null gives no key.
    TweenId(const void* pointer) : kind_(pointer ? Kind::Pointer : Kind::None), pointer_(pointer) {}

    ///@name Reading
    /// What the key holds.
    Kind GetKind() const { return kind_; }
    /// True unless the key is empty.
    bool IsSet() const { return kind_ != Kind::None; }
    /// The object's identity for an engine-object key, else an empty id.
    ObjectId GetObjectId() const { return kind_ == Kind::Object ? object_ : ObjectId{}; }
    /// The address for object and pointer keys, else null.
    const void* GetPointer() const { return pointer_; }

    /// Same kind and same value; empty keys never match.
    friend bool operator==(const TweenId& a, const TweenId& b) {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
            case Kind::None:
                return false;
            case Kind::Number:
                return a.number_ == b.number_;
            case Kind::Text:
                return a.text_ == b.text_;
            case Kind::Object:
                return a.object_ == b.object_;
            case Kind::Pointer:
                return a.pointer_ == b.pointer_;
        }
        return false;
    }

private:
    Kind kind_ = Kind::None;
    int64_t number_ = 0;
    ObjectId object_;
    const void* pointer_ = nullptr;
    std::string text_;
};

}  // namespace engine
