#pragma once
// The skin model cache: the one way the vehicle model swapping, the bots' knocked-out bodies and the skin offers
// load skin model templates. It shares one load among all holders of an asset and counts them, keeps the
// selected skins resident, preloads a knocked-out model whenever its in-play model is taken, runs at most four
// loads at once and lets an asset go only after it has been unused for a while.
//
// Callers receive the template and make their own instances. Every acquisition (Load...) that succeeded owes one
// Release of the same configuration and kind; a release without an entry does nothing. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/TemplateCatalog.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/startup/IGameService.h"
#include "skins/assets/SkinAssetKind.h"

namespace engine {
class GameObject;
}

namespace game {

class AssetProvider;
class BikeSkinsConfig;
class PlatformPlayerSkinsConfig;
class SkinConfig;
class UpdateContext;

/// One cached asset's key: the configuration object and the kind.
struct EntryKey {
    const SkinConfig* Config = nullptr;
    SkinAssetKind Kind = SkinAssetKind::PlayerGameplay;

    friend bool operator==(const EntryKey& a, const EntryKey& b) { return a.Config == b.Config && a.Kind == b.Kind; }
    struct Hash {
        size_t operator()(const EntryKey& key) const;
    };
};

class SkinAssetProvider : public IGameService {
public:
    static constexpr int32_t MAX_PARALLEL_LOADS = 4;
    /// Unscaled seconds an idle asset stays loaded.
    static constexpr float COLD_CACHE_TTL_SECONDS = 30.0f;
    /// Unscaled seconds between two idle sweeps.
    static constexpr float COLD_CACHE_TICK_INTERVAL_SECONDS = 1.0f;
    /// The one bike skin without a knocked-out model.
    static constexpr const char* BIKE_WITHOUT_RAGDOLL_ID = "Bike34";
    static constexpr const char* BIKE_ASSET_CONFIG_PATH = "Skins/Bike/BikeSkinsConfig";
    static constexpr const char* PLAYER_CONFIG_PATH = "Skins/Player/Player Skins Config mobile";
    static constexpr const char* BIKE_CATALOG_PATH = "Skins/Bike/BikeSkins";
    static constexpr const char* PLAYER_CATALOG_PATH = "Skins/Player/PlayerSkinsAndroid";

    /// One cached asset.
    struct Entry {
        engine::AsyncOperationHandle<engine::GameObject*> Handle;  ///< invalid until a load starts
        engine::Task<engine::GameObject*> LoadingTask;             ///< the running load (empty or done: none)
        int32_t AssetRefCount = 0;                                 ///< holders that did not release it
        int32_t PinCount = 0;                                      ///< selected-skin and knocked-out-model pins
        float ReleaseAt = 0;            ///< unscaled time it may go when idle; 0 = not scheduled
        bool ReleaseRequested = false;  ///< let go as soon as the running load ends
        uint64_t Generation = 0;        ///< tells a re-created entry from the one a load started for
    };

    /// Keeps the services it is built with; loads go through `catalog` (the game's own catalogue by default).
    SkinAssetProvider(AssetProvider& assetProvider, UpdateContext& updateContext,
                      engine::ITemplateCatalog& catalog = engine::ITemplateCatalog::Default());
    SkinAssetProvider(const SkinAssetProvider&) = delete;
    SkinAssetProvider& operator=(const SkinAssetProvider&) = delete;
    /// Gives back every handle it holds; loads still running are cancelled and never resume.
    ~SkinAssetProvider() override;

    /// Reads the two configuration assets and the skin catalogues and starts the idle sweep. Throws an
    /// invalid-operation error when the rider configuration is missing (every later load then fails as used
    /// before initialisation). When the application quits, every handle is given back and later loads fail as
    /// used before initialisation.
    void Initialize() override;

    ///@name Acquiring (each result carries the load's error, if any)
    engine::Task<engine::GameObject*> LoadPlayerGameplay(const SkinConfig* cfg);
    engine::Task<engine::GameObject*> LoadPlayerRagdoll(const SkinConfig* cfg);
    engine::Task<engine::GameObject*> LoadBikeGameplay(const SkinConfig* cfg);
    engine::Task<engine::GameObject*> LoadBikeRagdoll(const SkinConfig* cfg);
    /// The showcase model of the skin's offer (dancing rider or pickup bike).
    engine::Task<engine::GameObject*> LoadOfferVisual(const SkinConfig* cfg);

    ///@name Releasing
    /// Gives back one acquisition of that kind.
    void Release(const SkinConfig* cfg, SkinAssetKind kind);
    /// Gives back one acquisition of the skin's offer model.
    void ReleaseOfferVisual(const SkinConfig* cfg);

    ///@name Queries
    /// True when the asset has an entry whose load succeeded.
    bool IsLoaded(const SkinConfig* cfg, SkinAssetKind kind) const;
    /// Whether the skin's offer model reference is usable; false for no configuration. Never throws.
    bool HasOfferVisual(const SkinConfig* cfg) const;
    /// The configuration of a skin id ("Bike7"), or null for an empty, blank or unknown id.
    SkinConfig* FindConfig(const std::string& skinId) const;

    ///@name Selection
    /// Keeps the selected rider and bike models resident; a new pair lets the old one idle out.
    void PinSelected(const SkinConfig* playerCfg, const SkinConfig* bikeCfg);

    ///@name Configuration
    engine::GameObject* GetFallbackPlayerGameplay() const;
    engine::GameObject* GetFallbackPlayerRagdoll() const;
    engine::GameObject* GetFallbackBikeGameplay() const;
    engine::GameObject* GetFallbackBikeRagdoll() const;
    ::game::PlatformPlayerSkinsConfig* PlayerSkinsConfig() const { return _playerSkinsConfig; }
    ::game::BikeSkinsConfig* BikeSkinsConfig() const { return _bikeSkinsConfig; }

    ///@name Diagnostics
    /// The entry of a key, or null.
    const Entry* FindEntry(const SkinConfig* cfg, SkinAssetKind kind) const;
    /// Loads that hold a slot now.
    int32_t ActiveLoads() const { return _activeLoads; }

private:
    engine::Task<engine::GameObject*> Acquire(const SkinConfig* cfg, SkinAssetKind kind);
    engine::Task<engine::GameObject*> StartLoad(const EntryKey& key);
    engine::Task<engine::GameObject*> RunLoad(EntryKey key, uint64_t generation);
    engine::Task<void> TakeLoadSlot();
    void GiveBackLoadSlot();

    /// The usable reference of a key, or null.
    const engine::AssetReferenceGameObject* FindReference(const EntryKey& key) const;
    /// The usable reference of a key; throws the missing-reference error.
    const engine::AssetReferenceGameObject& RequireReference(const EntryKey& key) const;
    /// The knocked-out model that goes with an in-play key, if the skin has one.
    bool TryGetRagdollKey(const EntryKey& key, EntryKey& ragdoll) const;
    static SkinAssetKind OfferKindOf(const SkinConfig& cfg);

    Entry& GetOrCreateEntry(const EntryKey& key);
    Entry* FindEntry(const EntryKey& key, uint64_t generation);
    void PinAndPreload(const EntryKey& key);
    void Unpin(const EntryKey& key);
    void Schedule(const EntryKey& key);
    void RemoveEntry(const EntryKey& key);
    void ReleaseCold();
    void ReleaseEverything();

    AssetProvider& _assetProvider;
    engine::Ref<UpdateContext> _updateContext;
    engine::ITemplateCatalog& _catalog;
    std::unordered_map<EntryKey, Entry, EntryKey::Hash> _entries;
    std::unordered_map<std::string, SkinConfig*> _configsById;
    std::unordered_set<EntryKey, EntryKey::Hash> _selectedPins;
    std::deque<engine::TaskCompletionSource<void>> _loadSlotWaiters;
    int32_t _activeLoads = 0;
    ::game::PlatformPlayerSkinsConfig* _playerSkinsConfig = nullptr;
    ::game::BikeSkinsConfig* _bikeSkinsConfig = nullptr;
    const SkinConfig* _selectedPlayerCfg = nullptr;
    const SkinConfig* _selectedBikeCfg = nullptr;
    float _nextColdCacheTickTime = 0;
    bool _initialized = false;
    uint64_t _nextGeneration = 1;
    engine::Lifetime _lifetime;  // continuations check it before touching this
};

}  // namespace game
