/*
 * Holds the process-wide tables behind the registry: asset types by name, file loaders by
 * extension and one template builder. Each method reaches them through State(), whose first call
 * fills in the engine's own types and the sound loaders. Names and extensions treat duplicates
 * differently: the first type keeps its name, the last loader wins.
 */
#include "engine/assets/AssetRegistry.h"

#include <map>

#include "engine/assets/LocalizationTable.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

struct RegistryState {
    // The transparent comparison lets the Find methods search with a string_view without building
    // a string.
    std::map<std::string, const AssetType*, std::less<>> assetTypes;
    std::map<std::string, AssetFileLoader, std::less<>> loaders;
    AssetRegistry::TemplateBuilder templateBuilder = nullptr;

    RegistryState() {
        for (const AssetType* type :
             {&AssetTypeOf<Object>(), &AssetTypeOf<GameObject>(), &AssetTypeOf<Sprite>(), &AssetTypeOf<Texture2D>(),
              &AssetTypeOf<TextAsset>(), &AssetTypeOf<ScriptableObject>(), &AssetTypeOf<LocalizationTable>(),
              &AssetTypeOf<AudioClip>()})
            assetTypes.emplace(type->name, type);
        // Sound files decode through the audio module (libsndfile).
        for (const char* ext : {".wav", ".ogg", ".flac"})
            loaders[ext] = [](const AssetFileRequest& request) -> std::vector<Object*> {
                return {AudioClip::LoadFromFile(request.path)};
            };
    }
};

// Function-local, so registrations made during static initialisation of other files find it ready.
RegistryState& State() {
    static RegistryState state;
    return state;
}

}  // namespace

// Keeps the address, not a copy, so the record must outlive the registry, as the static ones from
// AssetTypeOf do. A name already taken keeps its first record.
void AssetRegistry::RegisterAssetType(const AssetType& type) {
    State().assetTypes.emplace(type.name, &type);
}

const AssetType* AssetRegistry::FindAssetType(std::string_view name) {
    auto& types = State().assetTypes;
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

// Replaces an earlier loader of the same extension, so registering ".wav" here takes over from the
// built-in one.
void AssetRegistry::RegisterFileLoader(std::string extension, AssetFileLoader loader) {
    State().loaders[std::move(extension)] = std::move(loader);
}

// The pointer leads into the map: adding other extensions leaves it valid, while registering this
// one again changes the loader behind it.
const AssetFileLoader* AssetRegistry::FindFileLoader(std::string_view extension) {
    auto& loaders = State().loaders;
    auto it = loaders.find(extension);
    return it == loaders.end() ? nullptr : &it->second;
}

void AssetRegistry::SetTemplateBuilder(TemplateBuilder builder) {
    State().templateBuilder = builder;
}

AssetRegistry::TemplateBuilder AssetRegistry::GetTemplateBuilder() {
    return State().templateBuilder;
}

}  // namespace engine
