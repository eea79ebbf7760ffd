#include "framework/startup/StartupScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/assets/AddressableAudioSourceClip.h"
#include "framework/assets/AddressablePrefabInstance.h"
#include "framework/assets/AsyncSpriteImage.h"
#include "framework/audio/AudioManager.h"
#include "framework/loading/CustomPostProcessing.h"
#include "framework/loading/LoadingPanel.h"
#include "framework/loading/LoadingScreenManager.h"
#include "monetization/ads/AdMobService.h"

namespace game {

void StartupScenes::Register() {
    // Components that only scene and template files name: listing them keeps the linker from dropping them.
    engine::ComponentRegistry::Link<AddressablePrefabInstance, AddressableAudioSourceClip, AsyncSpriteImage,
                                    LoadingScreenManager, CustomPostProcessing>();
    engine::SceneManager::RegisterScene(BOOT, [](engine::Scene& scene) {
        engine::GameObject::Create("AdMobService", scene)->AddComponent<AdMobService>();
        engine::GameObject::Create("AudioManager", scene)->AddComponent<AudioManager>();
        LoadingPanel::Create(scene);
        return true;
    });
    if (!engine::SceneManager::SceneExists(MAIN_MENU))
        engine::SceneManager::RegisterScene(MAIN_MENU, [](engine::Scene& scene) {
            engine::GameObject::Create("Main Menu", scene);
            return true;
        });
}

}  // namespace game
