#pragma once
// The registry of types that content files name: components and configuration assets with their serialised
// fields. The asset kinds and file loaders of the content layer are in AssetRegistry.
//
// A component lists its fields once, with the game's own field names:
//
//     // BikeController.h
//     class BikeController : public engine::Component {
//         ENGINE_COMPONENT(BikeController)
//     public:
//         void Boost(float amount);
//     private:
//         float _rideHeight = 0.6f;
//         engine::Ref<engine::Transform> _body;
//     };
//
//     // BikeController.cpp, in the component's namespace
//     FW_REGISTER_COMPONENT(BikeController, FW_FIELD(_rideHeight), FW_FIELD(_body), FW_METHOD(Boost))
//
// Configuration assets (ScriptableObject) do the same with ENGINE_ASSET and FW_REGISTER_ASSET (AssetRegistry.h,
// which also makes the asset kind known). A table may start with FW_BASE(Base) to take a registered base type's
// fields and methods. A type whose state sits behind setters lists FW_PROPERTY(name, getter, setter) entries
// instead, and needs no ENGINE_COMPONENT (the engine's own components are registered that way in EngineTypes.cpp).
//
// Linking: a registration runs when its object file is part of the program. A type that only content names (no
// code calls it) must be listed in its module's central list, `ComponentRegistry::Link<A, B, C>()`, which the
// module hands to AddModule (or calls) before content is loaded; that reference keeps the linker from dropping it.
// The registry is static: it describes code, which is the same for every application.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/data/FieldTableBuilder.h"
#include "engine/data/SerializedType.h"

namespace engine {

class ComponentRegistry {
public:
    ///@name Registering (the macros call these; registering a type twice does nothing)
    template <class T>
    static void RegisterComponent();
    /// A configuration asset whose asset kind is `assetType` (AssetRegistry::RegisterAsset passes it).
    template <class T>
    static void RegisterAsset(const AssetType* assetType);
    /// Registers the listed types now; a module's central list calls it so the linker keeps their code.
    template <class... T>
    static void Link() {
        (FwRegister(TypeTag<T>{}), ...);
    }
    /// A function that links a module's types (with Link), run once before the registry's first lookup, or at
    /// once when lookups have already happened.
    static void AddModule(void (*linkTypes)());

    ///@name Lookups
    /// The type called `name` in content files, or null.
    static const SerializedType* Find(std::string_view name);
    /// The registered record of a C++ type, or null.
    static const SerializedType* Find(std::type_index type);
    template <class T>
    static const SerializedType* Find() {
        return Find(std::type_index(typeid(T)));
    }

    /// Internal (ENGINE_COMPONENT): re-points a copied component's references into the copied hierarchy.
    static void RemapClone(std::type_index declaredType, Component& copy, const CloneMap& map);

private:
    static bool IsRegistered(std::type_index type);
    static void Add(std::unique_ptr<SerializedType> type);
};

/// The remap hook that ENGINE_COMPONENT hands to the core's copying.
template <class T>
void RemapCloneOf(Component& copy, const CloneMap& map) {
    ComponentRegistry::RemapClone(std::type_index(typeid(T)), copy, map);
}

template <class T>
void ComponentRegistry::RegisterComponent() {
    static_assert(std::is_base_of_v<Component, T>, "FW_REGISTER_COMPONENT is for components");
    if (IsRegistered(typeid(T))) return;
    auto type = std::make_unique<SerializedType>(std::string(TypeName<T>()), SerializedKind::Component, typeid(T));
    FieldTableBuilder<T> table;
    FwDescribeFields(table);
    type->SetFields(table.TakeFields());
    type->SetMethods(table.TakeMethods());
    Component* (*addTo)(GameObject&) = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        addTo = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    type->SetFactories([](Object* o) -> void* { return dynamic_cast<T*>(o); }, addTo, nullptr);
    Add(std::move(type));
}

template <class T>
void ComponentRegistry::RegisterAsset(const AssetType* assetType) {
    static_assert(std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T> && !std::is_base_of_v<GameObject, T>,
                  "FW_REGISTER_ASSET is for configuration assets");
    if (IsRegistered(typeid(T))) return;
    auto type = std::make_unique<SerializedType>(std::string(TypeName<T>()), SerializedKind::Asset, typeid(T));
    FieldTableBuilder<T> table;
    FwDescribeFields(table);
    type->SetFields(table.TakeFields());
    type->SetMethods(table.TakeMethods());
    Object* (*create)() = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        create = []() -> Object* { return ObjectStore::Create<T>(); };
    type->SetFactories([](Object* o) -> void* { return dynamic_cast<T*>(o); }, nullptr, create);
    type->SetAssetType(assetType);
    Add(std::move(type));
}

}  // namespace engine

#define FW_DETAIL_CONCAT2(a, b) a##b
#define FW_DETAIL_CONCAT(a, b) FW_DETAIL_CONCAT2(a, b)

/// Inside the class body of a registered component: gives the field table access to private members and lets
/// copies re-point their references. Changes no member's access.
#define ENGINE_COMPONENT(Type)                                        \
    friend void FwDescribeFields(::engine::FieldTableBuilder<Type>&); \
    friend void FwRegister(::engine::TypeTag<Type>);                  \
    friend constexpr auto FwRemapCloneOf(Type*) noexcept {            \
        return &::engine::RemapCloneOf<Type>;                         \
    }

/// Inside the class body of a registered configuration asset.
#define ENGINE_ASSET(Type)                                            \
    friend void FwDescribeFields(::engine::FieldTableBuilder<Type>&); \
    friend void FwRegister(::engine::TypeTag<Type>);

/// A field of the table: the data member `member`, named as in code.
#define FW_FIELD(member)         \
    ::engine::MemberSpec {       \
#member, &FwSelf::member \
    }
/// A field read and written through accessors: FW_PROPERTY("mass", &Rigidbody::GetMass, &Rigidbody::SetMass), or
/// functions of the object where no plain accessor fits.
#define FW_PROPERTY(name, getter, setter) \
    ::engine::PropertySpec {              \
        name, getter, setter              \
    }
/// A method content can wire events to (no argument or one bool, number, text or object).
#define FW_METHOD(member)        \
    ::engine::MemberSpec {       \
#member, &FwSelf::member \
    }
/// An overloaded method, picked by its signature: FW_METHOD_SIG(SetValue, void(float)).
#define FW_METHOD_SIG(member, ...)                                                                 \
    ::engine::MemberSpec {                                                                         \
#member, static_cast < ::engine::MemberFunctionOf < FwSelf, __VA_ARGS__>>(&FwSelf::member) \
    }
/// Takes the fields and methods of the registered base type first.
#define FW_BASE(Base) \
    ::engine::BaseSpec<Base> {}

#define FW_DETAIL_REGISTER(registerType, Type, ...)                                                                   \
    void FwDescribeFields([[maybe_unused]] ::engine::FieldTableBuilder<Type>& fwTable) {                              \
        using FwSelf [[maybe_unused]] = Type;                                                                         \
        fwTable.Add(__VA_ARGS__);                                                                                     \
    }                                                                                                                 \
    void FwRegister(::engine::TypeTag<Type>) {                                                                        \
        registerType<Type>();                                                                                         \
    }                                                                                                                 \
    namespace {                                                                                                       \
    [[maybe_unused]] const bool FW_DETAIL_CONCAT(fwRegistered, __COUNTER__) = (FwRegister(::engine::TypeTag<Type>{}), \
                                                                               true);                                 \
    }

/// Registers a component type with its field table; place it in the component's .cpp, in its namespace.
#define FW_REGISTER_COMPONENT(Type, ...) \
    FW_DETAIL_REGISTER(::engine::ComponentRegistry::RegisterComponent, Type __VA_OPT__(, ) __VA_ARGS__)
