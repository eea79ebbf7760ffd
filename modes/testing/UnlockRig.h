#pragma once
// Test support for paid and timed mode unlocking: the real GameModeDataStore over the shipped mode catalogue (or a
// content folder the test chooses), a store and remote values the test drives, and on request the mode manager
// with recorded ads, so that an opened paid mode can be entered.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "framework/assets/AssetProvider.h"
#include "framework/loading/LoadingPanel.h"
#include "framework/loading/LoadingScreenManager.h"
#include "framework/persistence/DataExtensions.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/scenes/SceneLoadingService.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "modes/switching/GameModeManager.h"
#include "modes/testing/ModeSwitchRig.h"
#include "modes/unlocking/GameModeConfig.h"
#include "modes/unlocking/GameModeDataStore.h"
#include "modes/unlocking/TimeBasedGameModeUnlocker.h"
#include "monetization/iap/IIAPService.h"
#include "player/stats/PlayerBikeStats.h"
#include "sdk/platform/WebPlatform.h"
#include "skins/currency/MoneyBank.h"
#include "skins/store/SkinManager.h"

namespace game::testing {

/// A store that becomes ready, sells and owns products when the test says so.
struct ScriptedStore : IIAPService, IGameService {
    bool ready = false;
    std::set<std::string> bought;
    std::vector<std::string> purchasesStarted;

    void Initialize() override { onInitialized.Invoke(); }
    bool IsReady() const override { return ready; }
    void StartPurchase(const std::string& productId) override { purchasesStarted.push_back(productId); }
    IAPProductType ProductType(const std::string&) const override { return IAPProductType::NonConsumable; }
    bool ProductIsBought(const std::string& productId) const override { return bought.count(productId) > 0; }
    bool HasDependency(const std::string&, const std::string&) const override { return false; }
    std::string GetPrice(const std::string& productId) const override { return "$4.99 " + productId; }
    std::string GetDiscountedPrice(const std::string&, float) const override { return {}; }
    void RestorePurchases() override {}

    void BecomeReady() {
        ready = true;
        OnReady.Invoke();
    }
    void CompletePurchase(const std::string& productId) {
        bought.insert(productId);
        OnPurchaseProcess.Invoke(productId);
    }
};

/// Remote values the test sets; loaded when the test says so. Absent keys read as false and 0.
struct ScriptedRemote : IRemoteConfig, IGameService {
    bool loaded = false;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;

    void Initialize() override { onInitialized.Invoke(); }
    bool IsLoaded() const override { return loaded; }
    void LoadConfig() override {
        loaded = true;
        Loaded.Invoke();
    }
    bool GetBool(const std::string& key) override { return bools.count(key) ? bools[key] : false; }
    std::string GetString(const std::string&) override { return {}; }
    int GetInt(const std::string& key) override { return ints.count(key) ? ints[key] : 0; }
    float GetFloat(const std::string&) override { return 0; }
};

class UnlockRig {
public:
    static constexpr const char* SLAP_TOWER = "slap_tower_mode";
    static constexpr const char* ESCAPE = "escape_for_brainrots_mode";

    explicit UnlockRig(engine::testing::TestWorld::Options options = {}) : world(options) {
        ServiceLocator::Initialize();
        ServiceLocator& locator = *ServiceLocator::Current();
        locator.Register<SaveLoadService>(std::make_unique<SaveLoadService>());
        save = &ServiceLocator::GetService<SaveLoadService>();
        save->Initialize();
        engine::GameObject* contextObject = engine::GameObject::Create(UpdateContext::OBJECT_NAME);
        context = contextObject->AddComponent<UpdateContext>();
        engine::GameObject::DontDestroyOnLoad(contextObject);
        locator.Register<IIAPService>(std::make_unique<ScriptedStore>());
        store = static_cast<ScriptedStore*>(&ServiceLocator::GetService<IIAPService>());
        locator.Register<IRemoteConfig>(std::make_unique<ScriptedRemote>());
        remote = static_cast<ScriptedRemote*>(&ServiceLocator::GetService<IRemoteConfig>());
    }
    ~UnlockRig() {
        world.Shutdown();
        ServiceLocator::Initialize();
    }
    UnlockRig(const UnlockRig&) = delete;
    UnlockRig& operator=(const UnlockRig&) = delete;

    /// Builds and registers a data store, not started yet (replacing the one before).
    GameModeDataStore& RegisterDataStore() {
        ServiceLocator& locator = *ServiceLocator::Current();
        if (ServiceLocator::HasService<GameModeDataStore>()) locator.Unregister<GameModeDataStore>();
        locator.Register<GameModeDataStore>(std::make_unique<GameModeDataStore>(*save, *context));
        dataStore = &ServiceLocator::GetService<GameModeDataStore>();
        dataStore->onModeUnlockTimeIsUp.Add([this](const std::string& productId) { timeIsUp.push_back(productId); });
        return *dataStore;
    }
    /// Builds, registers and starts the data store; a second call stands for the next app start (the saved
    /// records stay, the countdowns are built anew).
    GameModeDataStore& StartDataStore() {
        RegisterDataStore().Initialize();
        return *dataStore;
    }

    /// The mode manager and what it needs (over the registered data store), with the mode scenes built in code and
    /// the ads recorded.
    void AddModeManager() {
        ServiceLocator& locator = *ServiceLocator::Current();
        locator.Register<AssetProvider>(std::make_unique<AssetProvider>());
        AssetProvider& assets = ServiceLocator::GetService<AssetProvider>();
        assets.Initialize();
        LoadingPanel::Create(engine::SceneManager::GetActiveScene())->HideInstant();
        locator.Register<SceneLoadingService>(std::make_unique<SceneLoadingService>(*context));
        loader = &ServiceLocator::GetService<SceneLoadingService>();
        locator.Register<PlayerBikeStats>(std::make_unique<PlayerBikeStats>(*remote));
        locator.Register<IMoneyBank>(std::make_unique<MoneyBank>(*save));
        locator.Register<SkinManager>(
            std::make_unique<SkinManager>(ads, ServiceLocator::GetService<IMoneyBank>(), *remote));
        locator.Register<GameModeManager>(std::make_unique<GameModeManager>(
            *context, ServiceLocator::GetService<PlayerBikeStats>(), nullptr, nullptr, ads,
            ServiceLocator::GetService<GameModeDataStore>(), ServiceLocator::GetService<SkinManager>(), *loader));
        manager = &ServiceLocator::GetService<GameModeManager>();
        manager->onModeEntered.Add([this](GameModeType mode) { entered.push_back(mode); });
        for (const char* scene : {"Slap Tower", "Escape For Brainrots"})
            engine::SceneManager::RegisterScene(scene, [](engine::Scene&) { return true; });
        world.StepUntil([&] { return assets.IsInitialized(); }, 10);
    }

    ///@name Clock and saved records
    /// The server time now, in unix seconds.
    static int64_t Now() { return DataExtensions::ToUnixTime(sdk::WebPlatform::GetServerTime()); }
    /// The saved text of the records.
    static std::string SavedRecords() {
        return engine::PlayerPrefs::GetString(TimeBasedGameModeUnlocker::SAVE_KEY, "");
    }
    /// Saves one record as an earlier run would have left it.
    void SaveRecord(const std::string& productId, bool unlocked, int64_t countdownStartTime) {
        save->Set(TimeBasedGameModeUnlocker::SAVE_KEY,
                  R"({"tokens":[{"Key":")" + productId + R"(","Value":{"unlocked":)" + (unlocked ? "true" : "false") +
                      R"(,"countdownStartTime":)" + std::to_string(countdownStartTime) + "}}]}");
    }
    /// Countdown seconds of a shipped mode as the data store counts them (a day when the config sets none).
    int ShippedSeconds(GameModeType mode) const {
        const GameModeConfig* config = dataStore ? dataStore->GetMode(mode) : nullptr;
        if (!config) return 0;
        return config->defaultUnlockSeconds > 0 ? config->defaultUnlockSeconds
                                                : GameModeDataStore::DEFAULT_SECONDS_TO_UNLOCK;
    }

    engine::testing::TestWorld world;
    SaveLoadService* save = nullptr;
    UpdateContext* context = nullptr;
    ScriptedStore* store = nullptr;
    ScriptedRemote* remote = nullptr;
    GameModeDataStore* dataStore = nullptr;
    std::vector<std::string> timeIsUp;

    RecordingAds ads;
    SceneLoadingService* loader = nullptr;
    GameModeManager* manager = nullptr;
    std::vector<GameModeType> entered;
};

}  // namespace game::testing
