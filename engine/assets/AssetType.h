#pragma once
// The kinds of assets the content layer hands out (Sprite, Texture2D, GameObject templates, configuration assets,
// audio clips ...): a name for files and catalogue entries, and a runtime type test.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

/// One asset type. There is one record per C++ type (AssetTypeOf<T>), so records compare by address.
struct AssetType {
    /// Short name, as catalogue entries write it ("Sprite").
    std::string name;
    /// Qualified name ("engine::Sprite").
    std::string fullName;
    /// True when the object is an instance of the type (or derived from it).
    bool (*isInstance)(const Object* object) = nullptr;

    /// True when `object` is a live instance of this type.
    bool Accepts(const Object* object) const { return object && isInstance(object); }
};

/// The short name of an object's own (dynamic) type, without namespaces ("Sprite", "SkinConfig"), for texts.
std::string TypeNameOf(const Object& object);

/// The asset type record of T, created once.
template <class T>
const AssetType& AssetTypeOf() {
    static const AssetType type{std::string(TypeName<T>()), std::string(detail::RawTypeName<T>()),
                                [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }};
    return type;
}

}  // namespace engine
