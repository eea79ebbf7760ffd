/*
 * Builds the services a mode switch runs through, each after those its constructor takes, and
 * keeps raw pointers to them for the tests. A test registers scenes, calls Enter or BackToMenu,
 * which step the world until the loader is idle, and then reads the modes entered and exited, the
 * ad calls and the analytics events. Ad calls and the latest entry are stamped from the same frame
 * counter, so a test can compare their order. The service locator owns the services, while the ads
 * and remote values they refer to are members of the rig.
 */
#pragma once
// Test support for mode switching: the mode manager over the real scene loader, asset service (shipped content)
// and mode table, with the ads recorded, the unlock states chosen by the test and mode scenes built in code.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "escape/brainrots/BrainrotCollectionService.h"
#include "escape/brainrots/BrainrotConfigService.h"
#include "framework/assets/AssetProvider.h"
#include "framework/loading/LoadingPanel.h"
#include "framework/loading/LoadingScreenManager.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/scenes/SceneLoadingService.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "modes/switching/GameModeManager.h"
#include "modes/unlocking/GameModeDataStore.h"
#include "monetization/ads/IAdManager.h"
#include "player/stats/PlayerBikeStats.h"
#include "player/testing/BikeTestRig.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "skins/currency/MoneyBank.h"
#include "skins/store/SkinManager.h"
#include "telemetry/analytics/Analytics.h"

namespace game::testing {

inline uint64_t Frame() {
    return engine::Time::frameCount();
}

// The ad calls, each with the frame it came in.
struct RecordingAds : IAdManager {
    std::vector<std::pair<std::string, uint64_t>> calls;
    void ShowInterstitial(const std::string& placement, std::function<void()> onClosed) override {
        // Recorded before the callback runs, so the ad comes ahead of any call the callback leads
        // to. The ad closes at once, within the same frame.
        calls.emplace_back("interstitial " + placement, Frame());
        if (onClosed) onClosed();
    }
    // Never calls back, in keeping with RewardedIsReady, which answers false.
    void ShowRewarded(std::function<void()>, const std::string&, std::function<void()>) override {}
    void DisableAds() override {}
    bool RewardedIsReady() override { return false; }
    bool InterstitialIsReady() override { return true; }
    void SetActiveBanner(bool active) override { calls.emplace_back(active ? "banner on" : "banner off", Frame()); }
};

// Unlock states the test chooses.
struct ChosenModeStates : GameModeDataStore {
    using GameModeDataStore::GameModeDataStore;
    // The two sets work in opposite senses: with both empty, no mode is bought and every mode is
    // unlocked. A test adds a mode to `locked` to close it.
    std::set<GameModeType> bought;
    std::set<GameModeType> locked;
    bool ModeIsBought(GameModeType mode) override { return bought.count(mode) > 0; }
    bool ModeIsUnlocked(GameModeType mode) override { return locked.count(mode) == 0; }
};

// A component of a mode's scene: reports what it sees while it is created.
struct ScenePart : engine::Component {
    std::function<void()> onAwake;
    void Awake() override {
        if (onAwake) onAwake();
    }
};

class ModeSwitchRig {
public:
    ModeSwitchRig() {
        // The recorded analytics are static and outlast a rig, so they are cleared here to keep an
        // earlier test's events out of EnterModeEvents.
        Analytics::Reset();
        sdk::FirebaseAnalytics::ClearRecorded();
        Analytics::SendDelayedEvents();
        ServiceLocator::Initialize();
        ServiceLocator& locator = *ServiceLocator::Current();
        locator.Register<AssetProvider>(std::make_unique<AssetProvider>());
        // The locator has taken over the unique_ptr, so the pointer is fetched back from it. The
        // other services below follow the same pattern.
        assets = &ServiceLocator::GetService<AssetProvider>();
        assets->Initialize();
        locator.Register<SaveLoadService>(std::make_unique<SaveLoadService>());
        SaveLoadService& save = ServiceLocator::GetService<SaveLoadService>();
        engine::GameObject* contextObject = engine::GameObject::Create(UpdateContext::OBJECT_NAME);
        context = contextObject->AddComponent<UpdateContext>();
        engine::GameObject::DontDestroyOnLoad(contextObject);
        panel = LoadingPanel::Create(engine::SceneManager::GetActiveScene());
        panel->HideInstant();
        locator.Register<SceneLoadingService>(std::make_unique<SceneLoadingService>(*context));
        loader = &ServiceLocator::GetService<SceneLoadingService>();
        locator.Register<PlayerBikeStats>(std::make_unique<PlayerBikeStats>(remote));
        stats = &ServiceLocator::GetService<PlayerBikeStats>();
        // Known base values, so a test can tell a mode's change from the start: 10, 10 and 2.
        stats->maxSpeed.ChangeBaseValue(10);
        stats->acceleration.ChangeBaseValue(10);
        stats->jumpHeight.ChangeBaseValue(2);
        // Registered under the base type, so code that asks for GameModeDataStore gets the states
        // chosen by the test. The cast on the next line relies on this registration.
        locator.Register<GameModeDataStore>(std::make_unique<ChosenModeStates>(save, *context));
        states = static_cast<ChosenModeStates*>(&ServiceLocator::GetService<GameModeDataStore>());
        locator.Register<IMoneyBank>(std::make_unique<MoneyBank>(save));
        locator.Register<SkinManager>(
            std::make_unique<SkinManager>(ads, ServiceLocator::GetService<IMoneyBank>(), remote));
        // Comes last because it takes references to the services made above.
        locator.Register<GameModeManager>(std::make_unique<GameModeManager>(
            *context, *stats, nullptr, nullptr, ads, *states, ServiceLocator::GetService<SkinManager>(), *loader));
        manager = &ServiceLocator::GetService<GameModeManager>();
        // The callbacks capture `this`, so the rig must stay at one address while the manager
        // lives. `enteredFrame` keeps the latest entry only, `entered` the whole sequence.
        manager->onModeEntered.Add([this](GameModeType mode) {
            enteredFrame = Frame();
            entered.push_back(mode);
        });
        manager->onModeExited.Add([this](GameModeType mode) { exited.push_back(mode); });
        RegisterScene(GameModeManager::MAIN_MENU_SCENE);
        // The asset service finishes its setup over later frames, so the world is stepped here,
        // before a test's first switch.
        world.StepUntil([this] { return assets->IsInitialized(); }, 10);
    }
    // Scene objects go while the services still exist, then the locator lets go of the services,
    // and only after this body do `ads` and `remote`, which they refer to, go with the members.
    // Under LevelRig, whose destructor shuts the world down first, this is the second Shutdown.
    ~ModeSwitchRig() {
        world.Shutdown();
        ServiceLocator::Initialize();
        Analytics::Reset();
    }

    void RegisterScene(const std::string& name, std::function<void()> onAwake = {}) {
        // Captures by copy, because the lambda runs when the scene is loaded, long after the
        // arguments are gone.
        engine::SceneManager::RegisterScene(name, [name, onAwake](engine::Scene& scene) {
            engine::GameObject::Create(name + " part", scene)->AddComponent<ScenePart>()->onAwake = onAwake;
            return true;
        });
    }
    // Enters `mode` and lets the switch finish, its last frame included.
    void Enter(GameModeType mode, bool showInter = false) {
        manager->LoadMode(mode, showInter, false);
        // ASSERT_TRUE needs a void function and returns from that function alone: after a timeout
        // Enter stops here, but the calling test goes on.
        ASSERT_TRUE(world.StepUntil([&] { return !loader->IsLoading(); }, 60));
        world.Step(2);
    }
    void BackToMenu() {
        manager->ReturnToMenu();
        ASSERT_TRUE(world.StepUntil([&] { return !loader->IsLoading(); }, 60));
        world.Step();
    }
    // Counts the recorded "enter_mode" events for one mode: after entering A, B and A again,
    // asking for A's name gives 2.
    static int EnterModeEvents(const std::string& mode) {
        int count = 0;
        for (const auto& [name, params] : sdk::FirebaseAnalytics::Recorded())
            if (name == "enter_mode")
                for (const auto& p : params)
                    count += p.name == "gamemode" && std::get<std::string>(p.value) == mode;
        return count;
    }
    // True only when both are registered; one alone counts as absent.
    static bool HasBrainrotServices() {
        return ServiceLocator::HasService<BrainrotConfigService>() &&
               ServiceLocator::HasService<BrainrotCollectionService>();
    }
    std::string Active() const { return engine::SceneManager::GetActiveScene().GetName(); }

    engine::testing::TestWorld world;
    game::testing::FakeRemoteConfig remote;
    RecordingAds ads;
    AssetProvider* assets = nullptr;
    UpdateContext* context = nullptr;
    LoadingScreenManager* panel = nullptr;
    SceneLoadingService* loader = nullptr;
    PlayerBikeStats* stats = nullptr;
    ChosenModeStates* states = nullptr;
    GameModeManager* manager = nullptr;
    std::vector<GameModeType> entered, exited;
    uint64_t enteredFrame = 0;
};

}  // namespace game::testing
