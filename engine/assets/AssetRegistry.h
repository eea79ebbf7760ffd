#pragma once
// What the content layer looks up by name when it loads files: the asset kinds that catalogue entries and inline
// assets name, the loaders of asset files by extension, and the builder of template documents (the scene layer
// hands it in, so this layer loads templates without depending on it). Configuration assets register here and in
// the component registry at once, with FW_REGISTER_ASSET:
//
//     // BikeStatsConfig.cpp, in the asset's namespace
//     FW_REGISTER_ASSET(BikeStatsConfig, FW_FIELD(_maxSpeed), FW_FIELD(_turnRate))
//
// The registry is static, like the component registry: it describes code, which is the same for every application.
#include <string>
#include <string_view>

#include "engine/assets/AssetFileLoader.h"
#include "engine/assets/AssetType.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

class GameObject;
class LoadContext;
class Transform;

class AssetRegistry {
public:
    /// Builds the one root object of a template document under `parent`; `fallbackName` names a root without a
    /// "name". Null (logged in `context`) when the document has no root object.
    using TemplateBuilder = GameObject* (*)(const Json& document, Transform& parent, LoadContext& context,
                                            const std::string& fallbackName);

    ///@name Asset kinds (the engine's own are known from the start)
    /// Makes an asset type known by its name (catalogue entries and inline assets name it).
    static void RegisterAssetType(const AssetType& type);
    /// The asset type called `name` ("Sprite", "AudioClip", a configuration asset's name), or null.
    static const AssetType* FindAssetType(std::string_view name);
    /// Registers configuration asset T with its field table and its asset kind (FW_REGISTER_ASSET calls it).
    template <class T>
    static void RegisterAsset() {
        ComponentRegistry::RegisterAsset<T>(&AssetTypeOf<T>());
        RegisterAssetType(AssetTypeOf<T>());
    }

    ///@name File loaders
    /// Adds a loader for files ending in `extension` (".wav"); the content layer's own loaders take precedence.
    static void RegisterFileLoader(std::string extension, AssetFileLoader loader);
    /// The loader added for `extension`, or null.
    static const AssetFileLoader* FindFileLoader(std::string_view extension);

    ///@name Templates
    /// Sets the builder of template documents.
    static void SetTemplateBuilder(TemplateBuilder builder);
    /// The builder of template documents, or null when none was set.
    static TemplateBuilder GetTemplateBuilder();
};

}  // namespace engine

/// Registers a configuration asset type with its field table; place it in the asset's .cpp, in its namespace.
#define FW_REGISTER_ASSET(Type, ...) \
    FW_DETAIL_REGISTER(::engine::AssetRegistry::RegisterAsset, Type __VA_OPT__(, ) __VA_ARGS__)
