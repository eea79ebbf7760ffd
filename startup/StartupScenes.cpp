/*
 * Registers how the boot scene is built, as a callback that the scene manager runs when that scene
 * is loaded. The callback creates one object per persistent service, then the event system, then
 * touch controls when the platform is not a desktop. With testers' tools on, it also instantiates
 * a console and listens for later scene loads to add stage timers. Registration itself creates no
 * objects.
 */
#include "startup/StartupScenes.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "framework/audio/AudioManager.h"
#include "framework/input/MobileControls.h"
#include "framework/loading/LoadingPanel.h"
#include "framework/ui/NoInternetBlocker.h"
#include "modes/table/ClassicObbyMode.h"
#include "monetization/ads/AdMobConsent.h"
#include "monetization/ads/AdMobService.h"
#include "sdk/platform/WebPlatform.h"
#include "telemetry/attribution/AppUpdateService.h"
#include "telemetry/attribution/AppsFlyerAdAndIAPCallbacks.h"
#include "telemetry/qa/StageTimer.h"

namespace game {

namespace {

// The advertising account's test units: the stand-in serves every id alike.
const AdMobService::AdUnitSet kTestAdUnits{"ca-app-pub-test/interstitial", "ca-app-pub-test/rewarded",
                                           "ca-app-pub-test/banner", "ca-app-pub-test/mrec"};

// Runs inside the boot scene's build. A missing console template is logged and ends the function
// early, so the stage timer hook is not installed either, while the rest of the boot scene still
// stands.
void AddQaTools() {
    const engine::GameObject* console = engine::Resources::Load<engine::GameObject>(StartupScenes::QA_CONSOLE);
    if (!console) {
        engine::Debug::LogError(std::string("QA tools: no template ") + StartupScenes::QA_CONSOLE);
        return;
    }
    engine::GameObject* instance = engine::GameObject::Instantiate(*console);
    instance->SetName("QA Console");
    engine::GameObject::DontDestroyOnLoad(instance);
    // The handler outlives this call and sees later scene loads. Passing the loaded scene to
    // Create puts the timer in that scene, not in whichever one is active.
    engine::SceneManager::sceneLoaded().Add([](engine::Scene& loaded, engine::LoadSceneMode) {
        if (loaded.GetName() == ClassicObbyMode::SCENE_NAME)
            engine::GameObject::Create("StageTimer", loaded)->AddComponent<StageTimer>();
    });
}

}  // namespace

// The flag is captured by value because the callback runs after this function has returned. The
// desktop check also waits until then, so the platform settings must be in place before the boot
// scene loads, not before registration.
void StartupScenes::Register(bool qaTools) {
    engine::SceneManager::RegisterScene(BOOT, [qaTools](engine::Scene& scene) {
        engine::GameObject* ads = engine::GameObject::Create("AdMobService", scene);
        ads->AddComponent<AdMobConsent>();
        ads->AddComponent<AdMobService>()->SetIDs(kTestAdUnits);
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
            engine::GameObject::DontDestroyOnLoad(controls);
        }
        engine::GameObject::DontDestroyOnLoad(events);
        if (qaTools) AddQaTools();
        return true;
    });
}

}  // namespace game
