#include "startup/GameEntry.h"

#include <filesystem>

#include "SourcePaths.h"
#include "engine/core/Application.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneFiles.h"
#include "framework/threading/UThread.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/attribution/AppsFlyer.h"
#include "sdk/attribution/InstallReferrer.h"
#include "sdk/consent/ConsentInformation.h"
#include "sdk/firebase/FirebaseApp.h"
#include "sdk/firebase/FirebaseRemoteConfig.h"
#include "sdk/net/Connectivity.h"
#include "sdk/platform/WebPlatform.h"
#include "sdk/settings/Settings.h"
#include "sdk/store/Purchasing.h"
#include "sdk/update/AppUpdateManager.h"
#include "startup/Bootstrapper.h"
#include "startup/StartupScenes.h"

namespace game {

void StartGame(engine::Application& application, const GameOptions& options) {
    const std::filesystem::path content = FW_CONTENT_DIR;
    sdk::Settings settings = sdk::Settings::Load(content / "settings.json", options.settingsFile);
    if (!options.device.empty()) settings.Set("platform.device", options.device);
    // Days-later runs for timers that live across restarts; what the app reports of its focus and device.
    application.GetClock().SetWallOffset(settings.GetDouble("clock.wallOffsetSeconds", 0));
    application.SetFocus(settings.GetBool("application.hasFocus", application.HasFocus()));
    application.SetHasGraphicsDevice(
        settings.GetBool("application.hasGraphicsDevice", application.HasGraphicsDevice()));
    sdk::FirebaseApp::Configure(settings);
    sdk::FirebaseRemoteConfig::Configure(
        sdk::FirebaseRemoteConfig::ServerFromSettings(settings, options.remoteConfig, content / "remote-config.json"));
    sdk::WebPlatform::Configure(settings);
    // The probe mode and addresses of the connectivity check.
    sdk::Connectivity::Configure(settings);
    // The app's attribution keys, the install referrer's answer, the store's update answer and the consent answers.
    sdk::AppsFlyer::Configure(settings);
    sdk::InstallReferrer::Configure(settings);
    sdk::AppUpdateManager::Configure(settings);
    sdk::ConsentInformation::Configure(settings);
    // The ad network's fill, latencies, failures and test-ad behaviour.
    sdk::MobileAds::Configure(settings);
    // The store's name, prices, purchase and restore answers and the receipts owned before the first launch.
    sdk::Purchasing::Configure(settings);
    // Gravity, step length, layer names and which layers collide, before any scene names a layer.
    engine::PhysicsWorld::Get().Configure(engine::PhysicsSettings::Load(content / "physics.json"));

    // The menu and the mode scenes are content files.
    engine::SceneFiles::Install();
    // Testers' builds turn the QA console on in their settings file.
    StartupScenes::Register(settings.GetBool("qa_tools", false));
    Bootstrapper::SetFirstSceneOverride(options.sceneOverride);
    application.beforeFirstSceneLoad().Add(&UThread::Init);
    application.afterFirstSceneLoad().Add(&Bootstrapper::Initiailze);
    application.StartWithScene(StartupScenes::BOOT);
}

}  // namespace game
