#pragma once
// Test support for purchase grants: the real bonus, skip, mode-data and skin services over the shipped content
// (or skin catalogues from a folder the test names), an ad manager that counts ad removals, and the purchase
// processing service built and initialised over them as the start-up does. Frames last 0.125 s, so bonus
// run-out times add up exactly.
#include <filesystem>
#include <memory>
#include <string>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "modes/levels/SkipStoreService.h"
#include "modes/testing/UnlockRig.h"
#include "modes/unlocking/GameModeDataStore.h"
#include "monetization/ads/IAdManager.h"
#include "monetization/iap/PurchaseProcessingService.h"
#include "monetization/offers/InfernoOfferService.h"
#include "player/bonuses/BonusService.h"
#include "player/stats/PlayerBikeStats.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "skins/currency/MoneyBank.h"
#include "skins/store/SkinManager.h"
#include "telemetry/analytics/Analytics.h"

namespace game::testing {

/// An ad manager with nothing to show; counts DisableAds calls.
class AdRemovalCounter : public IAdManager, public IGameService {
public:
    int disabled = 0;
    /// Called at every DisableAds, after counting it.
    std::function<void()> onDisabled;

    void Initialize() override { onInitialized.Invoke(); }
    void ShowInterstitial(const std::string&, std::function<void()> onClosed) override {
        if (onClosed) onClosed();
    }
    void ShowRewarded(std::function<void()>, const std::string&, std::function<void()>) override {}
    void DisableAds() override {
        ++disabled;
        if (onDisabled) onDisabled();
    }
    bool RewardedIsReady() override { return false; }
    bool InterstitialIsReady() override { return false; }
    void SetActiveBanner(bool) override {}
};

class PurchaseGrantRig {
public:
    static constexpr double kFrame = 0.125;

    /// Skin catalogues come from `skinContent` (the shipped content when empty).
    explicit PurchaseGrantRig(const std::filesystem::path& skinContent = {})
        : world(engine::testing::TestWorld::FrameStep(kFrame)) {
        const std::filesystem::path content = FW_SOURCE_DIR "/content";
        engine::ContentSystem::Get().SetRoot(content);
        Analytics::Reset();
        sdk::FirebaseAnalytics::ClearRecorded();
        Analytics::SendDelayedEvents();

        ServiceLocator::Initialize();
        ServiceLocator& locator = *ServiceLocator::Current();
        locator.Register<SaveLoadService>(save);
        save.Initialize();
        engine::GameObject* contextObject = engine::GameObject::Create(UpdateContext::OBJECT_NAME);
        context = contextObject->AddComponent<UpdateContext>();
        engine::GameObject::DontDestroyOnLoad(contextObject);
        locator.Register<IIAPService>(store);
        locator.Register<IRemoteConfig>(remote);
        locator.Register<IAdManager>(ads);
        locator.Register<IMoneyBank>(bank);

        locator.Register<SkipStoreService>(skips);
        skips.Initialize();
        bonuses = std::make_unique<BonusService>(*context, stats);
        locator.Register<BonusService>(*bonuses);
        bonuses->Initialize();
        modes = std::make_unique<GameModeDataStore>(save, *context);
        locator.Register<GameModeDataStore>(*modes);
        modes->Initialize();

        skins = std::make_unique<SkinManager>(ads, bank, remote);
        locator.Register<SkinManager>(*skins);
        // The skin manager only keeps the offer; it is never started here.
        offer = std::make_unique<InfernoOfferService>(*context, save, *skins);
        locator.Register<InfernoOfferService>(*offer);
        if (!skinContent.empty()) engine::ContentSystem::Get().SetRoot(skinContent);
        skins->Initialize();
        if (!skinContent.empty()) engine::ContentSystem::Get().SetRoot(content);

        service = std::make_unique<PurchaseProcessingService>(*bonuses, skips, ads, *skins, *modes);
        locator.Register<PurchaseProcessingService>(*service);
        service->Initialize();
    }
    ~PurchaseGrantRig() {
        world.Shutdown();  // scene objects let go of the services before they go
        ServiceLocator::Initialize();
        Analytics::Reset();
    }
    PurchaseGrantRig(const PurchaseGrantRig&) = delete;
    PurchaseGrantRig& operator=(const PurchaseGrantRig&) = delete;

    ISkinStore& Bikes() { return *skins->GetManager(SkinType::Bike); }
    ISkinStore& Riders() { return *skins->GetManager(SkinType::Player); }
    Bonus& BonusOf(BonusTag tag) { return *bonuses->GetBonus(tag); }
    /// The save counter as stored.
    static int SaveId() { return engine::PlayerPrefs::GetInt(SaveLoadService::SAVE_ID, 0); }
    /// True when 1 is stored under the product id.
    static bool Flagged(const std::string& productId) { return engine::PlayerPrefs::GetInt(productId, 0) == 1; }

    engine::testing::TestWorld world;
    SaveLoadService save;
    ScriptedStore store;
    ScriptedRemote remote;
    AdRemovalCounter ads;
    MoneyBank bank{save};
    PlayerBikeStats stats{remote};
    SkipStoreService skips;
    UpdateContext* context = nullptr;
    std::unique_ptr<BonusService> bonuses;
    std::unique_ptr<GameModeDataStore> modes;
    std::unique_ptr<SkinManager> skins;
    std::unique_ptr<InfernoOfferService> offer;
    std::unique_ptr<PurchaseProcessingService> service;
};

}  // namespace game::testing
