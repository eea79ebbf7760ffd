#include "startup/StartupScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "framework/audio/AudioManager.h"
#include "framework/input/MobileControls.h"
#include "framework/loading/LoadingPanel.h"
#include "framework/ui/NoInternetBlocker.h"
#include "monetization/ads/AdMobConsent.h"
#include "monetization/ads/AdMobService.h"
#include "sdk/platform/WebPlatform.h"
#include "telemetry/attribution/AppUpdateService.h"
#include "telemetry/attribution/AppsFlyerAdAndIAPCallbacks.h"

namespace game {

namespace {

// The advertising account's test units: the stand-in serves every id alike.
const AdMobService::AdUnitSet kTestAdUnits{"ca-app-pub-test/interstitial", "ca-app-pub-test/rewarded",
                                           "ca-app-pub-test/banner", "ca-app-pub-test/mrec"};

}  // namespace

void StartupScenes::Register() {
    engine::SceneManager::RegisterScene(BOOT, [](engine::Scene& scene) {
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
        return true;
    });
}

}  // namespace game
