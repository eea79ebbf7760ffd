#pragma once
// A component or configuration-asset type as the content layer knows it: its name in files, its serialised fields
// (with the game's own field names), the methods content may wire events to, and how to make one.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/CallArgument.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Json.h"

namespace engine {

class GameObject;
struct AssetType;

/// Whether a registered type lives on game objects or stands alone as an asset.
enum class SerializedKind { Component, Asset };

/// One serialised field. `self` is the object as its registered type (SerializedType::Cast).
struct FieldInfo {
    /// The field's name in content files: the member's own name.
    std::string name;
    /// Reads a value into the field; false (value kept) on a problem, recorded in the reader.
    std::function<bool(void* self, const Json& value, FieldReader& reader)> read;
    /// Re-points the field's references after a copy; empty for fields that hold none.
    std::function<void(void* self, const CloneMap& map)> remap;
};

/// A method that content can wire an event to (no argument, or one plain value or object).
struct MethodInfo {
    /// The method's name in content files.
    std::string name;
    /// The kind of its one argument (None for a method without arguments).
    CallArgumentKind argument = CallArgumentKind::None;
    /// Calls the method on `self` with the argument converted to the parameter's type.
    std::function<void(void* self, const CallArgument& argument)> invoke;
};

/// A registered type. Made by ComponentRegistry from a field table; read-only afterwards.
class SerializedType {
public:
    SerializedType(std::string name, SerializedKind kind, std::type_index type)
        : name_(std::move(name)), kind_(kind), type_(type) {}

    ///@name Identity
    /// The type's name in content files (its short C++ name).
    const std::string& Name() const { return name_; }
    SerializedKind Kind() const { return kind_; }
    /// The C++ type.
    std::type_index Type() const { return type_; }
    /// The asset type record (assets only; null for components).
    const AssetType* GetAssetType() const { return assetType_; }

    ///@name Fields and methods (base types' first when the table lists its base)
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    /// The field called `name`, or null.
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<MethodInfo>& Methods() const { return methods_; }
    /// The method called `name`, or null.
    const MethodInfo* FindMethod(std::string_view name) const;
    /// True when some field holds references that a copy must re-point.
    bool HasReferences() const { return hasReferences_; }

    ///@name Objects of the type
    /// The object as this type (the `self` of fields and methods), or null when it is not one.
    void* Cast(Object& object) const { return cast_(&object); }
    /// Adds a new component of this type to `object`; null for assets and for types that cannot be made.
    Component* AddTo(GameObject& object) const { return addTo_ ? addTo_(object) : nullptr; }
    /// A new asset of this type owned by the object store; null for components and abstract types.
    Object* CreateAsset() const { return create_ ? create_() : nullptr; }
    /// Re-points every reference field of a copy.
    void Remap(Object& copy, const CloneMap& map) const;

    ///@name Building (ComponentRegistry)
    void SetFields(std::vector<FieldInfo> fields);
    void SetMethods(std::vector<MethodInfo> methods) { methods_ = std::move(methods); }
    void SetFactories(void* (*cast)(Object*), Component* (*addTo)(GameObject&), Object* (*create)()) {
        cast_ = cast;
        addTo_ = addTo;
        create_ = create;
    }
    void SetAssetType(const AssetType* type) { assetType_ = type; }

private:
    std::string name_;
    SerializedKind kind_;
    std::type_index type_;
    const AssetType* assetType_ = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    bool hasReferences_ = false;
    void* (*cast_)(Object*) = nullptr;
    Component* (*addTo_)(GameObject&) = nullptr;
    Object* (*create_)() = nullptr;
};

}  // namespace engine
