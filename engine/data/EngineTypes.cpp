/*
 * Registers the asset kinds that the engine itself offers to content and a loader for sound files,
 * all through static calls on ComponentRegistry.
 */
#include "engine/data/EngineTypes.h"

#include "engine/assets/AssetType.h"
#include "engine/assets/LocalizationTable.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Registering a kind here is what lets it be found as an engine asset type, so a new engine asset
// class needs its own line.
void LinkEngineTypes() {
    ComponentRegistry::RegisterAssetType(AssetTypeOf<Object>());
    ComponentRegistry::RegisterAssetType(AssetTypeOf<GameObject>());
    ComponentRegistry::RegisterAssetType(AssetTypeOf<Sprite>());
    ComponentRegistry::RegisterAssetType(AssetTypeOf<Texture2D>());
    ComponentRegistry::RegisterAssetType(AssetTypeOf<TextAsset>());
    ComponentRegistry::RegisterAssetType(AssetTypeOf<ScriptableObject>());
    ComponentRegistry::RegisterAssetType(AssetTypeOf<LocalizationTable>());
    ComponentRegistry::RegisterAssetType(AssetTypeOf<AudioClip>());
    // Sound files decode through the audio module (libsndfile).
    for (const char* ext : {".wav", ".ogg", ".flac"})
        ComponentRegistry::RegisterFileLoader(ext, [](const AssetFileRequest& request) -> std::vector<Object*> {
            // The loader returns a list, and a sound file gives one clip. The lambda captures
            // nothing, so the same code serves all three extensions.
            return {AudioClip::LoadFromFile(request.path)};
        });
    // Engine components that only content names go here, e.g. ComponentRegistry::Link<Light, Camera>();
}

}  // namespace engine
