/*
 * Caches skin model templates in a table keyed by configuration and kind, where each entry counts
 * holders and pins. An acquisition checks the reference, counts the holder, pins the matching
 * knocked-out model and then returns the finished result, joins the running load or starts one.
 * Loads are coroutines that wait for a slot and find their entry again by generation after each
 * wait. Giving back the last holder or pin schedules the entry, and a sweep on the update event
 * releases it once its idle time is over. Initialize must run before any acquisition; quitting or
 * destruction empties the table.
 */
#include "skins/assets/SkinAssetProvider.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "framework/assets/AssetProvider.h"
#include "framework/startup/UpdateContext.h"
#include "skins/assets/BikeSkinsConfig.h"
#include "skins/assets/PlatformPlayerSkinsConfig.h"
#include "skins/assets/SkinAssetLoadException.h"
#include "skins/config/SkinConfig.h"
#include "skins/config/SkinConfigsCatalog.h"

namespace game {

using engine::GameObject;
using engine::Task;

// The kind is mixed in by XOR, so the kinds of one configuration always hash differently from each
// other. A null configuration hashes to the kind alone.
size_t EntryKey::Hash::operator()(const EntryKey& key) const {
    const size_t kind = static_cast<size_t>(key.Kind);
    if (!key.Config) return kind;
    return (std::hash<const SkinConfig*>{}(key.Config) * 397) ^ kind;
}

namespace {

float UnscaledNow() {
    return static_cast<float>(engine::Time::unscaledTime());
}

}  // namespace

SkinAssetProvider::SkinAssetProvider(AssetProvider& assetProvider, UpdateContext& updateContext,
                                     engine::ITemplateCatalog& catalog)
    : _assetProvider(assetProvider), _updateContext(&updateContext), _catalog(catalog) {}

SkinAssetProvider::~SkinAssetProvider() {
    ReleaseEverything();
}

// The rider configuration is required, and the throw comes before _initialized is set, so Acquire
// keeps refusing. A missing bike configuration is let through here and shows only when a bike
// reference or bike fallback is asked for.
void SkinAssetProvider::Initialize() {
    _bikeSkinsConfig = engine::Resources::Load<::game::BikeSkinsConfig>(BIKE_ASSET_CONFIG_PATH);
    _playerSkinsConfig = engine::Resources::Load<::game::PlatformPlayerSkinsConfig>(PLAYER_CONFIG_PATH);
    if (!_playerSkinsConfig)
        throw engine::InvalidOperationError(
            "PlatformPlayerSkinsConfig is missing at Resources/Skins/Player/Player Skins Config mobile.");

    // Both catalogues fill one id map, riders last, so a rider skin wins an id that both contain.
    // A missing catalogue is skipped, and FindConfig then does not know its ids.
    for (const char* path : {BIKE_CATALOG_PATH, PLAYER_CATALOG_PATH}) {
        auto* catalog = engine::Resources::Load<SkinConfigsCatalog>(path);
        if (!catalog) continue;
        for (SkinConfig* cfg : catalog->GetSkins())
            if (cfg) _configsById[cfg->GetId()] = cfg;  // a repeated id keeps the last
    }

    if (UpdateContext* context = _updateContext.Get()) {
        context->onUpdate.Add(_lifetime, [this] { ReleaseCold(); });
        // The service outlives the main-thread queue at exit: its loads end while the application can still
        // unwind them.
        context->onApplicationQuit.Add(_lifetime, [this] { ReleaseEverything(); });
    }
    // Set before the event, so a listener of onInitialized can already acquire models.
    _initialized = true;
    onInitialized.Invoke();
}

// ---------------------------------------------------------------------------------------------------------------
// Acquiring

Task<GameObject*> SkinAssetProvider::LoadPlayerGameplay(const SkinConfig* cfg) {
    return Acquire(cfg, SkinAssetKind::PlayerGameplay);
}

Task<GameObject*> SkinAssetProvider::LoadPlayerRagdoll(const SkinConfig* cfg) {
    return Acquire(cfg, SkinAssetKind::PlayerRagdoll);
}

Task<GameObject*> SkinAssetProvider::LoadBikeGameplay(const SkinConfig* cfg) {
    return Acquire(cfg, SkinAssetKind::BikeGameplay);
}

Task<GameObject*> SkinAssetProvider::LoadBikeRagdoll(const SkinConfig* cfg) {
    return Acquire(cfg, SkinAssetKind::BikeRagdoll);
}

// A null configuration or a skin type without an offer comes back as a faulted task, as in
// Acquire, so callers handle errors in one place.
Task<GameObject*> SkinAssetProvider::LoadOfferVisual(const SkinConfig* cfg) {
    try {
        if (!cfg) throw engine::ArgumentNullError("cfg");
        return Acquire(cfg, OfferKindOf(*cfg));
    } catch (...) {
        return Task<GameObject*>::FromException(std::current_exception());
    }
}

// Every refusal happens before the entry is created or counted, so a caller refused here owes no
// Release. After that the holder is counted first, which keeps the entry from being treated as
// idle while the load runs.
Task<GameObject*> SkinAssetProvider::Acquire(const SkinConfig* cfg, SkinAssetKind kind) {
    const EntryKey key{cfg, kind};
    try {
        if (!_initialized) throw engine::InvalidOperationError("SkinAssetProvider is not initialized.");
        if (!cfg) throw engine::ArgumentNullError("cfg");
        RequireReference(key);  // before anything is counted
    } catch (...) {
        return Task<GameObject*>::FromException(std::current_exception());
    }

    Entry& entry = GetOrCreateEntry(key);
    // A new holder calls off both forms of pending release: the one waiting for the running load
    // to end and the one waiting for the idle time.
    entry.ReleaseRequested = false;
    entry.ReleaseAt = 0;
    ++entry.AssetRefCount;

    EntryKey ragdoll;
    // One knocked-out pin is taken per in-play holder, and Release gives back one per holder. The
    // knocked-out reference is not checked here: if it is missing, only the preload fails and the
    // in-play load goes on.
    if (TryGetRagdollKey(key, ragdoll)) PinAndPreload(ragdoll);

    // The ragdoll's preload may have touched the table: look the entry up again.
    Entry& current = _entries.at(key);
    if (current.Handle.IsValid() && current.Handle.IsDone() &&
        current.Handle.Status() == engine::AsyncOperationStatus::Succeeded)
        return Task<GameObject*>::FromResult(current.Handle.Result());

    // Later callers get the same running task, so five acquisitions during one load make one
    // catalogue request and share its result or its error.
    return (current.LoadingTask.IsValid() && !current.LoadingTask.IsCompleted()) ? current.LoadingTask : StartLoad(key);
}

Task<GameObject*> SkinAssetProvider::StartLoad(const EntryKey& key) {
    const uint64_t generation = _entries.at(key).Generation;
    Task<GameObject*> load = RunLoad(key, generation);
    // A load can end inside the call (everything at hand); only a running one is kept.
    if (Entry* entry = FindEntry(key, generation); entry && !load.IsCompleted()) entry->LoadingTask = load;
    return load;
}

// The key is taken by value because the coroutine outlives its caller's arguments. Each wait is
// bound to the provider's lifetime, so the code after it never runs on a destroyed provider.
Task<GameObject*> SkinAssetProvider::RunLoad(EntryKey key, uint64_t generation) {
    const engine::OwnerRef alive = _lifetime;
    std::exception_ptr error;
    GameObject* result = nullptr;
    bool holdsSlot = false;
    try {
        // The initialization wait comes before the slot, so loads waiting for the asset provider
        // do not use up the four slots.
        co_await _assetProvider.InitializationTask().BoundTo(alive);
        co_await TakeLoadSlot().BoundTo(alive);
        holdsSlot = true;
        // Copied: the load outlives nothing of the configuration, but the map may be edited meanwhile.
        const engine::AssetReferenceGameObject reference = RequireReference(key);
        engine::AsyncOperationHandle<GameObject*> handle = _catalog.LoadTemplateAsync(reference);
        // Stored before the wait, so that ReleaseEverything can give back the handle of a load
        // that is still running.
        if (Entry* entry = FindEntry(key, generation)) entry->Handle = handle;
        result = co_await handle.Task().BoundTo(alive);
        if (!result)
            throw SkinAssetLoadException(
                engine::Format("Loaded {0} asset for skin {1} is null. Reference GUID: {2}.",
                               engine::EnumName(key.Kind), key.Config->GetId(), reference.AssetGUID()),
                reference.AssetGUID());
    } catch (...) {
        // The error is kept rather than rethrown at once, so success and failure both pass through
        // the slot and entry clean-up below.
        error = std::current_exception();
    }

    // A load that failed before it got its slot must not give one back, or the count would drop
    // below the loads really running.
    if (holdsSlot) GiveBackLoadSlot();
    if (Entry* entry = FindEntry(key, generation)) {
        entry->LoadingTask = {};
        // The counts are checked again because a pin taken during the load does not clear
        // ReleaseRequested. An error removes the entry even while it is held, so the next
        // acquisition starts afresh.
        if (error || (entry->ReleaseRequested && entry->AssetRefCount <= 0 && entry->PinCount <= 0)) {
            // Holders of a failed load never release it: the knocked-out pin each of them took goes back here.
            // One that released during the load gave its pin back then.
            const int32_t failedHolders = error ? entry->AssetRefCount : 0;
            // Copied out because removing the entry destroys its own copy. For example, two
            // holders of a failed in-play load leave failedHolders = 2, and the loop below takes
            // two pins off the knocked-out model.
            const engine::AsyncOperationHandle<GameObject*> handle = entry->Handle;
            RemoveEntry(key);  // first: whatever the release sets off finds no half-released entry
            if (handle.IsValid()) _catalog.Release(handle);
            EntryKey ragdoll;
            if (failedHolders > 0 && TryGetRagdollKey(key, ragdoll))
                for (int32_t i = 0; i < failedHolders; ++i)
                    Unpin(ragdoll);
        }
    }
    if (error) std::rethrow_exception(error);
    co_return result;
}

// ---------------------------------------------------------------------------------------------------------------
// Load slots

Task<void> SkinAssetProvider::TakeLoadSlot() {
    if (_activeLoads < MAX_PARALLEL_LOADS) {
        ++_activeLoads;
        return Task<void>::FromResult({});
    }
    _loadSlotWaiters.emplace_back();
    return _loadSlotWaiters.back().GetTask();
}

void SkinAssetProvider::GiveBackLoadSlot() {
    // Handed straight on: the waiter resumes on a later frame, the count stays.
    while (!_loadSlotWaiters.empty()) {
        engine::TaskCompletionSource<void> waiter = std::move(_loadSlotWaiters.front());
        _loadSlotWaiters.pop_front();
        // A waiter that can no longer be completed is passed over and the slot is offered to the
        // next. With 4 active and one waiting, the first load to end leaves the count at 4, the
        // second brings it to 3.
        if (waiter.TrySetResult({})) return;
    }
    _activeLoads = std::max(0, _activeLoads - 1);
}

// ---------------------------------------------------------------------------------------------------------------
// Releasing

void SkinAssetProvider::Release(const SkinConfig* cfg, SkinAssetKind kind) {
    const EntryKey key{cfg, kind};
    auto it = _entries.find(key);
    if (it == _entries.end()) return;
    const bool hadHolder = it->second.AssetRefCount > 0;
    it->second.AssetRefCount = std::max(0, it->second.AssetRefCount - 1);
    // Only a release that gave back a holder gives back its knocked-out pin: a surplus one would take another's.
    EntryKey ragdoll;
    if (hadHolder && TryGetRagdollKey(key, ragdoll)) Unpin(ragdoll);
    Schedule(key);
}

// Unlike LoadOfferVisual, this lets the error for a skin type without an offer reach the caller.
void SkinAssetProvider::ReleaseOfferVisual(const SkinConfig* cfg) {
    if (!cfg) return;
    Release(cfg, OfferKindOf(*cfg));
}

// A failed load removes its entry together with the pins on it, so a later unpin may find nothing
// and simply returns.
void SkinAssetProvider::Unpin(const EntryKey& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return;
    it->second.PinCount = std::max(0, it->second.PinCount - 1);
    Schedule(key);
}

// Called after every drop of a count, and does nothing while a holder or pin is left. A running
// load is only marked, and RunLoad drops the entry at its end. A loaded asset gets a deadline:
// idle at 100 s, it may go from 130 s. An entry that was pinned but never loaded has nothing to
// give back and is removed at once.
void SkinAssetProvider::Schedule(const EntryKey& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return;
    Entry& entry = it->second;
    if (entry.AssetRefCount > 0 || entry.PinCount > 0) return;
    if (entry.LoadingTask.IsValid() && !entry.LoadingTask.IsCompleted())
        entry.ReleaseRequested = true;
    else if (entry.Handle.IsValid())
        entry.ReleaseAt = UnscaledNow() + COLD_CACHE_TTL_SECONDS;
    else
        RemoveEntry(key);
}

// Runs on every update but sweeps at most once per interval of unscaled time, so an asset can stay
// up to about a second, or one frame more, past its deadline.
void SkinAssetProvider::ReleaseCold() {
    const float now = UnscaledNow();
    if (now < _nextColdCacheTickTime) return;
    _nextColdCacheTickTime = now + COLD_CACHE_TICK_INTERVAL_SECONDS;

    // A pin does not reset ReleaseAt, so a passed deadline alone is not enough: the counts and the
    // running load are checked as well.
    auto isCold = [now](const Entry& entry) {
        return entry.AssetRefCount <= 0 && entry.PinCount <= 0 &&
               !(entry.LoadingTask.IsValid() && !entry.LoadingTask.IsCompleted()) && entry.Handle.IsValid() &&
               entry.ReleaseAt > 0 && entry.ReleaseAt <= now;
    };
    std::vector<EntryKey> cold;
    for (const auto& [key, entry] : _entries)
        if (isCold(entry)) cold.push_back(key);
    // Each release may set off code that comes back here: look every entry up again, and drop it before its
    // handle goes.
    for (const EntryKey& key : cold) {
        auto it = _entries.find(key);
        if (it == _entries.end() || !isCold(it->second)) continue;
        const engine::AsyncOperationHandle<GameObject*> handle = it->second.Handle;
        _entries.erase(it);
        _catalog.Release(handle);
    }
}

void SkinAssetProvider::ReleaseEverything() {
    // Ending the lifetime comes first because the releases and cancellations below complete tasks
    // that RunLoad waits on, and those loads must not continue.
    _lifetime.End();  // a load still waiting is dropped, never resumed
    _initialized = false;
    // The tables are emptied before any handle is released, so code set off by a release finds no
    // entries, and Acquire refuses because _initialized is already false. The configurations and
    // the id map are kept.
    auto entries = std::move(_entries);
    _entries.clear();
    auto waiters = std::move(_loadSlotWaiters);
    _loadSlotWaiters.clear();
    _selectedPins.clear();
    _selectedPlayerCfg = nullptr;
    _selectedBikeCfg = nullptr;
    _activeLoads = 0;
    for (auto& [key, entry] : entries)
        if (entry.Handle.IsValid()) _catalog.Release(entry.Handle);  // an unfinished load is cancelled
    for (auto& waiter : waiters)
        waiter.TrySetCanceled();
}

// ---------------------------------------------------------------------------------------------------------------
// Pins

void SkinAssetProvider::PinAndPreload(const EntryKey& key) {
    Entry& entry = GetOrCreateEntry(key);
    ++entry.PinCount;
    if (entry.Handle.IsValid() || (entry.LoadingTask.IsValid() && !entry.LoadingTask.IsCompleted())) return;
    Task<GameObject*> preload = StartLoad(key);
    // The acquirer receives only the in-play task, so a failed preload is logged here instead of
    // reaching it.
    preload.ContinueWith(_lifetime, [](const Task<GameObject*>& done) {
        if (done.IsFaulted()) engine::Debug::LogException(done.Error());
    });
}

// Pins count the selected models but start no load: the entry stays empty until someone acquires
// the model, which then remains after its last release. A null configuration pins nothing.
void SkinAssetProvider::PinSelected(const SkinConfig* playerCfg, const SkinConfig* bikeCfg) {
    if (playerCfg == _selectedPlayerCfg && bikeCfg == _selectedBikeCfg) return;

    const std::vector<EntryKey> previous(_selectedPins.begin(), _selectedPins.end());
    _selectedPins.clear();
    _selectedPlayerCfg = nullptr;
    _selectedBikeCfg = nullptr;
    // Old pins go before new ones are taken, so a rider kept while the bike changes briefly
    // reaches Schedule. That is harmless when loaded or loading, since its new pin makes the sweep
    // and RunLoad leave it alone; an empty entry is just created again.
    for (const EntryKey& key : previous) {
        auto it = _entries.find(key);
        if (it == _entries.end() || it->second.PinCount <= 0) continue;
        --it->second.PinCount;
        Schedule(key);
    }

    _selectedPlayerCfg = playerCfg;
    _selectedBikeCfg = bikeCfg;
    auto pin = [this](const SkinConfig* cfg, SkinAssetKind kind) {
        if (!cfg || !_selectedPins.insert(EntryKey{cfg, kind}).second) return;
        ++GetOrCreateEntry(EntryKey{cfg, kind}).PinCount;
    };
    pin(playerCfg, SkinAssetKind::PlayerGameplay);
    pin(playerCfg, SkinAssetKind::PlayerRagdoll);
    pin(bikeCfg, SkinAssetKind::BikeGameplay);
    // The same exception as in TryGetRagdollKey: this bike has no knocked-out model to keep.
    if (bikeCfg && bikeCfg->GetId() != BIKE_WITHOUT_RAGDOLL_ID) pin(bikeCfg, SkinAssetKind::BikeRagdoll);
}

// ---------------------------------------------------------------------------------------------------------------
// Queries

bool SkinAssetProvider::IsLoaded(const SkinConfig* cfg, SkinAssetKind kind) const {
    const Entry* entry = FindEntry(cfg, kind);
    return entry && entry->Handle.IsValid() && entry->Handle.IsDone() &&
           entry->Handle.Status() == engine::AsyncOperationStatus::Succeeded;
}

bool SkinAssetProvider::HasOfferVisual(const SkinConfig* cfg) const {
    if (!cfg) return false;
    // Checked first because OfferKindOf throws for other types, and this query must answer false
    // instead.
    if (cfg->skinType != SkinType::Bike && cfg->skinType != SkinType::Player) return false;
    return FindReference(EntryKey{cfg, OfferKindOf(*cfg)}) != nullptr;
}

SkinConfig* SkinAssetProvider::FindConfig(const std::string& skinId) const {
    // An empty id also ends here, since all_of is true for an empty range. The unsigned char
    // parameter matters: isspace is undefined for negative values.
    if (std::all_of(skinId.begin(), skinId.end(), [](unsigned char c) { return std::isspace(c); })) return nullptr;
    auto it = _configsById.find(skinId);
    return it == _configsById.end() ? nullptr : it->second;
}

const SkinAssetProvider::Entry* SkinAssetProvider::FindEntry(const SkinConfig* cfg, SkinAssetKind kind) const {
    auto it = _entries.find(EntryKey{cfg, kind});
    return it == _entries.end() ? nullptr : &it->second;
}

GameObject* SkinAssetProvider::GetFallbackPlayerGameplay() const {
    if (!_playerSkinsConfig)
        throw engine::InvalidOperationError("PlatformPlayerSkinsConfig is not assigned to SkinAssetProvider yet.");
    return _playerSkinsConfig->fallbackPlayerGameplay.Get();
}

GameObject* SkinAssetProvider::GetFallbackPlayerRagdoll() const {
    if (!_playerSkinsConfig)
        throw engine::InvalidOperationError("PlatformPlayerSkinsConfig is not assigned to SkinAssetProvider yet.");
    return _playerSkinsConfig->fallbackPlayerRagdoll.Get();
}

// Initialize accepts a missing bike configuration, so its absence is reported here, at first use.
GameObject* SkinAssetProvider::GetFallbackBikeGameplay() const {
    if (!_bikeSkinsConfig)
        throw engine::InvalidOperationError("BikeSkinsConfig is missing at Resources/Skins/Bike/BikeSkinsConfig.");
    return _bikeSkinsConfig->fallbackBikeGameplay.Get();
}

GameObject* SkinAssetProvider::GetFallbackBikeRagdoll() const {
    if (!_bikeSkinsConfig)
        throw engine::InvalidOperationError("BikeSkinsConfig is missing at Resources/Skins/Bike/BikeSkinsConfig.");
    return _bikeSkinsConfig->fallbackBikeRagdoll.Get();
}

// ---------------------------------------------------------------------------------------------------------------
// References and entries

const engine::AssetReferenceGameObject* SkinAssetProvider::FindReference(const EntryKey& key) const {
    const SkinModelReferences* map = nullptr;
    switch (key.Kind) {
        case SkinAssetKind::PlayerGameplay:
            if (_playerSkinsConfig) map = &_playerSkinsConfig->playerGameplayRefs;
            break;
        case SkinAssetKind::PlayerRagdoll:
            if (_playerSkinsConfig) map = &_playerSkinsConfig->playerRagdollRefs;
            break;
        case SkinAssetKind::BikeGameplay:
            if (_bikeSkinsConfig) map = &_bikeSkinsConfig->bikeGameplayPrefabs;
            break;
        case SkinAssetKind::BikeRagdoll:
            if (_bikeSkinsConfig) map = &_bikeSkinsConfig->bikeRagdollPrefabs;
            break;
        case SkinAssetKind::PlayerDancingOffer:
            if (_playerSkinsConfig) map = &_playerSkinsConfig->playerDancingOfferRefs;
            break;
        case SkinAssetKind::BikePickupOffer:
            if (_bikeSkinsConfig) map = &_bikeSkinsConfig->bikePickupOfferRefs;
            break;
        default:
            throw engine::ArgumentOutOfRangeError("kind",
                                                  "Unknown skin asset kind " + engine::EnumName(key.Kind) + ".");
    }
    if (!map || !key.Config) return nullptr;
    const engine::AssetReferenceGameObject* reference =
        map->Find(engine::Ref<SkinConfig>(const_cast<SkinConfig*>(key.Config)));
    return reference && reference->RuntimeKeyIsValid() ? reference : nullptr;
}

const engine::AssetReferenceGameObject& SkinAssetProvider::RequireReference(const EntryKey& key) const {
    if (const engine::AssetReferenceGameObject* reference = FindReference(key)) return *reference;
    throw engine::InvalidOperationError(engine::Format("Missing valid {0} asset reference for skin {1}.",
                                                       engine::EnumName(key.Kind),
                                                       key.Config ? key.Config->GetId() : std::string("<none>")));
}

// Acquire, Release and the failure path of RunLoad all ask this, so its answer for a key must not
// change while a holder exists, or pins would no longer balance. Bike keys need a non-null
// configuration, because the id is read.
bool SkinAssetProvider::TryGetRagdollKey(const EntryKey& key, EntryKey& ragdoll) const {
    if (key.Kind == SkinAssetKind::PlayerGameplay) {
        ragdoll = EntryKey{key.Config, SkinAssetKind::PlayerRagdoll};
        return true;
    }
    if (key.Kind == SkinAssetKind::BikeGameplay && key.Config->GetId() != BIKE_WITHOUT_RAGDOLL_ID) {
        ragdoll = EntryKey{key.Config, SkinAssetKind::BikeRagdoll};
        return true;
    }
    return false;
}

SkinAssetKind SkinAssetProvider::OfferKindOf(const SkinConfig& cfg) {
    switch (cfg.skinType) {
        case SkinType::Player:
            return SkinAssetKind::PlayerDancingOffer;
        case SkinType::Bike:
            return SkinAssetKind::BikePickupOffer;
    }
    throw engine::ArgumentOutOfRangeError("skinType",
                                          "Skin type " + engine::EnumName(cfg.skinType) + " has no offer visual.");
}

// Each created entry gets a fresh generation. If an entry of generation 5 is removed and the key
// returns as 6, a load started for 5 no longer finds it and cannot write into it.
SkinAssetProvider::Entry& SkinAssetProvider::GetOrCreateEntry(const EntryKey& key) {
    auto [it, created] = _entries.try_emplace(key);
    if (created) it->second.Generation = _nextGeneration++;
    return it->second;
}

SkinAssetProvider::Entry* SkinAssetProvider::FindEntry(const EntryKey& key, uint64_t generation) {
    auto it = _entries.find(key);
    return it != _entries.end() && it->second.Generation == generation ? &it->second : nullptr;
}

// Only drops the table entry. A caller whose entry has a valid handle must copy it first and
// release it afterwards.
void SkinAssetProvider::RemoveEntry(const EntryKey& key) {
    _entries.erase(key);
}

}  // namespace game
