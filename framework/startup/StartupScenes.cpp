/*
 * Makes the boot scene available under its name and lists the component types that scene data may
 * ask for. Register runs the Link calls first and then hands SceneManager a builder, which runs
 * when the scene is loaded and not at registration. The builder creates the service objects in the
 * scene it is given, adds an event system and, off the desktop, the touch controls. Of these, only
 * the event system and the touch controls are marked here to outlive the scene.
 */
#include "framework/startup/StartupScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "escape/brainrots/BrainrotConfig.h"
#include "framework/assets/AddressableAudioSourceClip.h"
#include "framework/assets/AddressablePrefabInstance.h"
#include "framework/assets/AsyncSpriteImage.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioManagerComponent.h"
#include "framework/audio/AudioSettingsView.h"
#include "framework/audio/MusicStarter.h"
#include "framework/effects/SpriteEffectsContentTypes.h"
#include "framework/input/HoldButton.h"
#include "framework/input/InputEnabler.h"
#include "framework/input/MobileControls.h"
#include "framework/input/MobileInput.h"
#include "framework/input/MobileInputComponent.h"
#include "framework/input/PCButton.h"
#include "framework/layout/LayoutContentTypes.h"
#include "framework/loading/CustomPostProcessing.h"
#include "framework/loading/LoadingPanel.h"
#include "framework/loading/LoadingScreenManager.h"
#include "framework/platform/ModeFilter.h"
#include "framework/platform/OpenURL.h"
#include "framework/platform/OurGames.h"
#include "framework/platform/PositionOffsetByTargetPlatform.h"
#include "framework/platform/PostLevelPoints.h"
#include "framework/platform/RectTransfromPositionByTargetPlatform.h"
#include "framework/platform/SetterActiveByABTest.h"
#include "framework/platform/SetterActiveByDevice.h"
#include "framework/platform/SetterActiveByPlatform.h"
#include "framework/platform/SetterActiveByRemoteConfig.h"
#include "framework/platform/SetterActiveByTargetPlatform.h"
#include "framework/platform/Social.h"
#include "framework/platform/TapCounter.h"
#include "framework/pools/ParticlesPool.h"
#include "framework/popups/GameCanvasRegister.h"
#include "framework/settings/CurrentVersionView.h"
#include "framework/settings/Settings.h"
#include "framework/startup/GameReady.h"
#include "framework/ui/LookAtCamera.h"
#include "framework/ui/MessageController.h"
#include "framework/ui/NoInternetBlocker.h"
#include "framework/uianim/UiAnimationContentTypes.h"
#include "modes/switching/EnterModeButton.h"
#include "modes/switching/GameModeHierarchySorter.h"
#include "monetization/ads/AdMobService.h"
#include "player/bike/BikeContentTypes.h"
#include "sdk/platform/WebPlatform.h"
#include "skins/SkinsContentTypes.h"
#include "telemetry/analytics/AnalyticsComponent.h"
#include "telemetry/analytics/OnEnableEvent.h"
#include "telemetry/attribution/AppUpdateService.h"
#include "telemetry/attribution/AppsFlyerAdAndIAPCallbacks.h"

namespace game {

// Has to run before anything loads the boot scene by name. The Link calls build no objects: they
// only name types, so a component that appears in content alone needs an entry in one of the
// lists.
void StartupScenes::Register() {
    // Components that only scene and template files name: listing them keeps the linker from dropping them.
    engine::ComponentRegistry::Link<AddressablePrefabInstance, AddressableAudioSourceClip, AsyncSpriteImage,
                                    LoadingScreenManager, CustomPostProcessing>();
    engine::ComponentRegistry::Link<GameCanvasRegister, ParticlesPool, LookAtCamera, MessageController,
                                    NoInternetBlocker>();
    engine::ComponentRegistry::Link<AudioManagerComponent, AudioSettingsView, MusicStarter>();
    engine::ComponentRegistry::Link<EnterModeButton, GameModeHierarchySorter, BrainrotConfig>();
    engine::ComponentRegistry::Link<MobileInput, MobileInputComponent, HoldButton, InputEnabler, PCButton, Settings,
                                    CurrentVersionView>();
    engine::ComponentRegistry::Link<SetterActiveByDevice, SetterActiveByPlatform, SetterActiveByTargetPlatform,
                                    SetterActiveByRemoteConfig, RectTransfromPositionByTargetPlatform,
                                    PositionOffsetByTargetPlatform, TapCounter, PostLevelPoints, OpenURL,
                                    SetterActiveByABTest, ModeFilter, OurGames, Social>();
    // Linking and building are separate matters. AdMobService is listed here and also built in the
    // boot scene below, while AudioManager and AppUpdateService are in none of these lists because
    // the builder names them in code.
    engine::ComponentRegistry::Link<AnalyticsComponent, OnEnableEvent, GameReady, AdMobService>();
    UiAnimationContentTypes::Link();
    SpriteEffectsContentTypes::Link();
    LayoutContentTypes::Link();
    BikeContentTypes::Link();
    SkinsContentTypes::Link();
    // The lambda captures nothing, so it holds no pointer that could go stale between registration
    // and the load. Each run builds a complete new set of objects, and a second load of this scene
    // would add another event system beside the one kept from the first.
    engine::SceneManager::RegisterScene(BOOT, [](engine::Scene& scene) {
        // Every object is created in the scene passed in, not in whichever scene is active at the
        // time. Nothing here marks this object or the next ones to survive a scene change; that is
        // left to their own classes.
        engine::GameObject::Create("AdMobService", scene)->AddComponent<AdMobService>();
        engine::GameObject::Create("AudioManager", scene)->AddComponent<AudioManager>();
        LoadingPanel::Create(scene);
        engine::GameObject::Create("NoInternetBlocker", scene)->AddComponent<NoInternetBlocker>();
        engine::GameObject::Create("AppsFlyerAdAndIAPCallbacks", scene)->AddComponent<AppsFlyerAdAndIAPCallbacks>();
        engine::GameObject::Create("AppUpdateService", scene)->AddComponent<AppUpdateService>();
        // UI in every scene takes clicks, real or scripted; a scene's own event system stands by while this one runs.
        engine::GameObject* events = engine::GameObject::Create("EventSystem", scene);
        events->AddComponent<engine::EventSystem>();
        // The touch build's controls; the desktop build steers with the keyboard.
        if (!sdk::WebPlatform::IsDesktop()) {
            engine::GameObject* controls = engine::GameObject::Create("MobileControls", scene);
            MobileControls::Build(*controls);
            // The controls start as an object of the boot scene, so without this call the next
            // scene load would take them away with it.
            engine::GameObject::DontDestroyOnLoad(controls);
        }
        // Done for the desktop and the touch build alike, hence outside the condition above.
        engine::GameObject::DontDestroyOnLoad(events);
        return true;
    });
}

}  // namespace game
