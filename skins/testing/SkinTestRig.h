#pragma once
// A small world for the skin tests: the fixture catalogues (skins/fixtures), the real bank and save service,
// and stand-ins for the ad policy, the store facade and the pack offer that the test drives by hand.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "monetization/ads/IAdManager.h"
#include "monetization/iap/IIAPService.h"
#include "monetization/offers/InfernoOfferService.h"
#include "sdk/analytics/FirebaseAnalytics.h"
#include "skins/currency/MoneyBank.h"
#include "skins/store/SkinManager.h"
#include "skins/store/SkinStoreInteractor.h"
#include "telemetry/analytics/Analytics.h"

namespace game::testing {

/// Rewarded ads that show only while `ready`; the test earns the reward of the last one shown.
class FakeAdManager : public IAdManager, public IGameService {
public:
    bool ready = true;
    std::vector<std::string> rewardedPlacements;
    std::function<void()> pendingReward;

    void Initialize() override { onInitialized.Invoke(); }
    void ShowInterstitial(const std::string&, std::function<void()> onClosed) override {
        if (onClosed) onClosed();
    }
    void ShowRewarded(std::function<void()> onRewarded, const std::string& placement, std::function<void()>) override {
        if (!ready) return;
        rewardedPlacements.push_back(placement);
        pendingReward = std::move(onRewarded);
    }
    /// Earns the reward of the ad shown last.
    void EarnReward() {
        auto reward = std::move(pendingReward);
        pendingReward = nullptr;
        if (reward) reward();
    }
    void DisableAds() override {}
    bool RewardedIsReady() override { return ready; }
    bool InterstitialIsReady() override { return false; }
    void SetActiveBanner(bool) override {}
};

/// A store facade the test makes ready, gives owned products and prices.
class FakeIAPService : public IIAPService, public IGameService {
public:
    bool ready = false;
    std::set<std::string> owned;
    std::vector<std::string> purchases;
    std::map<std::string, std::string> prices;

    void Initialize() override { onInitialized.Invoke(); }
    void BecomeReady() {
        ready = true;
        OnReady.Invoke();
    }
    bool IsReady() const override { return ready; }
    void StartPurchase(const std::string& productId) override { purchases.push_back(productId); }
    IAPProductType ProductType(const std::string&) const override { return IAPProductType::NonConsumable; }
    bool ProductIsBought(const std::string& productId) const override { return owned.contains(productId); }
    bool HasDependency(const std::string&, const std::string&) const override { return false; }
    std::string GetPrice(const std::string& productId) const override {
        auto it = prices.find(productId);
        return it == prices.end() ? std::string() : it->second;
    }
    std::string GetDiscountedPrice(const std::string&, float) const override { return {}; }
    void RestorePurchases() override {}
};

/// The pack offer, switched on and off by the test; counts the windows it would open.
class FakeInfernoOffer : public InfernoOfferService {
public:
    using InfernoOfferService::InfernoOfferService;
    bool active = false;
    int shown = 0;
    bool IsOfferActive() const override { return active; }
    void ShowOffer() override { ++shown; }
};

class NoRemoteConfig : public IRemoteConfig {
public:
    bool IsLoaded() const override { return false; }
    void LoadConfig() override {}
    bool GetBool(const std::string&) override { return false; }
    std::string GetString(const std::string&) override { return {}; }
    int GetInt(const std::string&) override { return 0; }
    float GetFloat(const std::string&) override { return 0; }
};

/// The services a skin manager needs, registered in a fresh locator, over the fixture catalogues. Start() builds
/// the manager and the two interactors as the start-up does; Restart() does it again over the same saved data.
struct SkinRig {
    engine::testing::TestWorld world;
    NoRemoteConfig remoteConfig;
    FakeAdManager* ads = nullptr;
    FakeIAPService* iap = nullptr;
    FakeInfernoOffer* offer = nullptr;
    SaveLoadService* saves = nullptr;
    IMoneyBank* bank = nullptr;
    std::unique_ptr<SkinManager> skins;
    std::unique_ptr<SkinStoreInteractor> bikeInteractor;
    std::unique_ptr<SkinStoreInteractor> playerInteractor;

    SkinRig() {
        engine::ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/skins/fixtures");
        Analytics::Reset();
        sdk::FirebaseAnalytics::ClearRecorded();
        Analytics::SendDelayedEvents();
        Register();
    }
    ~SkinRig() {
        Stop();
        world.Shutdown();  // scene objects let go of the services before they go
        ServiceLocator::Initialize();
        Analytics::Reset();
    }

    /// A new skin manager and interactors, as at a launch.
    void Start() {
        skins = std::make_unique<SkinManager>(*ads, *bank, remoteConfig);
        skins->Initialize();
        bikeInteractor = std::make_unique<SkinStoreInteractor>(skins->BikeStore, SkinType::Bike, *iap);
        playerInteractor = std::make_unique<SkinStoreInteractor>(skins->PlayerStore, SkinType::Player, *iap);
    }
    /// What a relaunch does: the services and stores built again over the saved data.
    void Restart() {
        Stop();
        Register();
        Start();
    }
    SkinStore& Bikes() { return skins->BikeStore; }
    SkinStore& Riders() { return skins->PlayerStore; }
    std::string Saved(const std::string& key) const { return saves->GetString(key); }
    /// The "skin_unlock" events sent, as their "unlock_type".
    static std::vector<std::string> Unlocks() {
        std::vector<std::string> types;
        for (const auto& [name, params] : sdk::FirebaseAnalytics::Recorded())
            if (name == "skin_unlock")
                for (const auto& p : params)
                    if (p.name == "unlock_type") types.push_back(std::get<std::string>(p.value));
        return types;
    }

private:
    void Register() {
        ServiceLocator::Initialize();
        ServiceLocator& locator = *ServiceLocator::Current();
        locator.Register<SaveLoadService>(std::make_unique<SaveLoadService>());
        saves = &ServiceLocator::GetService<SaveLoadService>();
        locator.Register<IMoneyBank>(std::make_unique<MoneyBank>(*saves));
        bank = &ServiceLocator::GetService<IMoneyBank>();
        locator.Register<IAdManager>(std::make_unique<FakeAdManager>());
        ads = static_cast<FakeAdManager*>(&ServiceLocator::GetService<IAdManager>());
        locator.Register<IIAPService>(std::make_unique<FakeIAPService>());
        iap = static_cast<FakeIAPService*>(&ServiceLocator::GetService<IIAPService>());
        engine::GameObject* contextObject = engine::GameObject::Create("UpdateContext");
        UpdateContext* context = contextObject->AddComponent<UpdateContext>();
        // The offer keeps a reference to a manager; the one it is given here is never used by the stand-in.
        placeholder = std::make_unique<SkinManager>(*ads, *bank, remoteConfig);
        locator.Register<InfernoOfferService>(std::make_unique<FakeInfernoOffer>(*context, *saves, *placeholder));
        offer = static_cast<FakeInfernoOffer*>(&ServiceLocator::GetService<InfernoOfferService>());
    }
    void Stop() {
        bikeInteractor.reset();
        playerInteractor.reset();
        skins.reset();
    }

    std::unique_ptr<SkinManager> placeholder;
};

}  // namespace game::testing
