#pragma once
// The one service through which game code reaches the label-addressed asset catalogue.
//
// It loads single assets and whole labels under keys with a count of users per key, preloads whole labels into a
// cache so that scene components take their assets synchronously (GetRequiredLoaded), instantiates templates
// that it tracks for release, and releases all of these, letting go of the catalogue's own handles when the last
// user does. Every counted load is paired with one release by its owner.
//
// Unlike every other service it reports ready later than Initialize: onInitialized is raised once the catalogue
// has finished starting (also when that failed), some frames after the call. A failed start is final: every later
// load, preload and instantiation then fails with "AssetProvider initialization failed." and releases do nothing.
//
// Main thread only. The asynchronous operations are tasks whose continuations resume on the main thread; a task
// still running when the service goes away ends cancelled without touching it.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/AssetType.h"
#include "engine/core/Errors.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Task.h"
#include "engine/core/TypeName.h"
#include "framework/startup/IGameService.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AssetProvider : public IGameService {
public:
    /// Built without arguments; the catalogue starts on first need.
    AssetProvider() = default;
    AssetProvider(const AssetProvider&) = delete;
    AssetProvider& operator=(const AssetProvider&) = delete;

    ///@name Start
    /// Starts the catalogue if it is not started; onInitialized follows when the start has ended.
    void Initialize() override;
    /// The catalogue's start, begun on first read (any load begins it too); it never completes with an error.
    engine::Task<void> InitializationTask();
    /// True once the catalogue has started successfully.
    bool IsInitialized() const { return _isInitialized; }

    ///@name Counted loads (each successful one owes one Release of its key or reference)
    /// The asset the reference names, as a T. A user of an asset already loaded under the reference's key, or
    /// preloaded with a label, is counted as well, so its Release never takes another user's count.
    template <class T>
    engine::Task<T*> Load(const engine::AssetReference& reference);
    /// The asset at `address`, as a T, counted under the address.
    template <class T>
    engine::Task<T*> Load(std::string address);
    /// Every asset of `label` that is a T, counted under the label.
    template <class T>
    engine::Task<std::vector<T*>> LoadByLabel(std::string label);

    ///@name Label preloading (each preload owes one ReleaseLabel)
    /// Loads every asset of `label` into the cache, under every key that reaches it except the label itself.
    /// A second preload of a label joins the first; a failed preload leaves nothing behind. Throws an argument
    /// error at once for a blank label.
    engine::Task<void> PreloadLabel(const std::string& label);
    /// PreloadLabel for routines: ends when the preload has, and stops with its error when it fails.
    engine::Routine PreloadLabelRoutine(std::string label);
    /// Drops one user of a preloaded label; the last one lets go of everything the preload loaded.
    void ReleaseLabel(const std::string& label);
    /// The labels the scene now loading should find preloaded and that scene's name; they only feed the error
    /// texts of GetRequiredLoaded.
    void SetExpectedPreloadContext(const std::vector<std::string>& labels, std::string ownerScene);

    ///@name Synchronous access (never counts)
    /// The loaded or preloaded asset of the reference, if there is one; never loads.
    template <class T>
    bool TryGetLoaded(const engine::AssetReference& reference, T*& asset);
    /// The loaded or preloaded asset of the reference, else loaded on the spot (holding up the frame; that count
    /// belongs to nobody), else an invalid-operation error saying why.
    template <class T>
    T* GetRequiredLoaded(const engine::AssetReference& reference);
    /// True when some loaded object, of any type, is found under the reference's keys.
    bool IsLoaded(const engine::AssetReference& reference);

    ///@name Instances
    /// A copy of the template under `parent` (local pose kept), tracked until ReleaseInstance or ReleaseAll.
    engine::Task<engine::GameObject*> Instantiate(const engine::AssetReference& reference, engine::Transform* parent);
    /// Destroys a copy made by Instantiate and lets go of its template; any other object is ignored.
    void ReleaseInstance(engine::GameObject* instance);

    ///@name Releasing
    /// Drops one user of the key; the last one releases the key's handles.
    void Release(const std::string& key);
    /// Release of the first lookup key of the reference that holds a handle.
    void Release(const engine::AssetReference& reference);
    /// Releases every instance, preload and keyed handle.
    void ReleaseAll();

    ///@name Counts, for diagnostics and tests
    /// Users counted under a key of the counted loads (0 when it holds nothing).
    int GetRefCount(const std::string& key) const;
    /// Live label preloads that cached something under the key.
    int GetPreloadedRefCount(const std::string& key) const;
    /// Users of a preloaded label (0 when it has no preload).
    int GetLabelRefCount(const std::string& label) const;
    /// Copies of the catalogue handles kept under a key of the counted loads.
    std::vector<engine::AsyncOperationHandle<>> GetHandles(const std::string& key) const;

private:
    /// One preload of a label: what it loaded and under which keys it cached it.
    struct LabelPreloadEntry {
        std::string Label;
        std::vector<engine::AsyncOperationHandle<>> AssetHandles;
        std::unordered_set<std::string> Keys;
        engine::AsyncOperationHandle<> LocationsHandle;
        engine::AsyncOperationHandle<> SpriteLocationsHandle;
        engine::Task<void> LoadTask;
        int32_t RefCount = 1;
        bool Released = false;  // its users are gone (or its load failed): it caches nothing more
    };
    /// The catalogue handles counted under one key. Overlapping loads of a key each add theirs, and all of them
    /// go back with the key's last user, so no release unloads an asset that another user still holds.
    struct KeyedHandles {
        std::vector<engine::AsyncOperationHandle<>> handles;
        bool AnyValid() const;
    };
    /// A copy made by Instantiate; its handle keeps the catalogue's record of it alive until it is released.
    struct TrackedInstance {
        engine::Ref<engine::GameObject> object;
        engine::AsyncOperationHandle<> handle;
    };

    ///@name Start
    engine::Task<void> InitializeInternalAsync(engine::TaskCompletionSource<void> done);
    engine::Task<void> EnsureInitializedAsync();

    ///@name Loading
    template <class R>
    engine::Task<R> LoadKeyed(std::string key, std::vector<std::string> lookupKeys,
                              std::function<engine::AsyncOperationHandle<R>()> startLoad);
    /// Adds a user to a key whose handles are valid; false when it has none.
    bool AddRefCount(const std::string& key);
    /// Keeps a completed handle under `key` for one more user.
    void StoreHandle(const std::string& key, const engine::AsyncOperationHandle<>& handle);

    ///@name Preloading
    engine::Task<void> PreloadLabelInternal(std::string label);
    engine::Task<void> LoadLabelEntry(std::shared_ptr<LabelPreloadEntry> entry);
    engine::Task<void> LoadOneLocation(std::shared_ptr<LabelPreloadEntry> entry, engine::ResourceLocationPtr location,
                                       std::shared_ptr<std::unordered_set<std::string>> processed);
    engine::Task<void> LoadOneSpriteLocation(std::shared_ptr<LabelPreloadEntry> entry,
                                             engine::ResourceLocationPtr location,
                                             std::shared_ptr<std::unordered_set<std::string>> processed);
    void CachePreloadedAsset(LabelPreloadEntry& entry, const engine::ResourceLocation& location, engine::Object* asset);
    std::vector<std::string> GetLocationKeys(const engine::ResourceLocation& location,
                                             const std::string& loadedLabel) const;
    std::vector<std::string> GetLocatorKeys(const engine::ResourceLocation& target) const;
    static bool IsSameLocation(const engine::ResourceLocation* first, const engine::ResourceLocation* second);
    void ReleaseLabelEntry(LabelPreloadEntry& entry);

    ///@name Lookups
    template <class R>
    bool TryGetLoadedResult(const std::string& key, bool incrementHandleRefCount, R& result,
                            bool* fromPreload = nullptr);
    template <class R>
    bool TryGetLoadedReference(const std::vector<std::string>& lookupKeys, bool increment, R& result,
                               bool* fromPreload = nullptr);
    template <class T>
    T* TryLoadAlreadyPreloadedReference(const engine::AssetReference& reference);
    bool TryFindLoadedObjectForReference(const engine::AssetReference& reference, engine::Object*& asset);
    bool TryFindLoadedObject(const std::string& key, engine::Object*& asset);
    template <class R>
    static bool HandleHolds(const engine::AsyncOperationHandle<>& handle, R& result);

    ///@name Texts and keys
    std::string FormatPreloadContext() const;
    static std::string GetReferenceKey(const engine::AssetReference& reference, const std::string& typeName);
    static std::vector<std::string> GetReferenceLookupKeys(const engine::AssetReference& reference);
    static bool IsBlank(std::string_view text);
    /// Stops a continuation that resumed after the service went away.
    static void ThrowIfGone(const engine::OwnerRef& alive);

    std::unordered_map<std::string, KeyedHandles> _handles;
    std::unordered_map<std::string, int32_t> _refCounts;
    std::unordered_map<int64_t, TrackedInstance> _instances;
    std::unordered_map<std::string, std::vector<engine::Ref<engine::Object>>> _preloadedAssets;
    std::unordered_map<std::string, int32_t> _preloadedAssetRefCounts;
    std::unordered_map<std::string, std::shared_ptr<LabelPreloadEntry>> _labelPreloads;
    std::vector<std::string> _expectedPreloadLabels;
    std::string _expectedOwnerScene;
    engine::Task<void> _initializationTask;
    bool _isInitialized = false;
    std::exception_ptr _initializationException;
    engine::Lifetime _lifetime;  // continuations check it before touching this
};

// ---------------------------------------------------------------------------------------------------------------
// Templates

template <class R>
bool AssetProvider::HandleHolds(const engine::AsyncOperationHandle<>& handle, R& result) {
    if (!handle.IsValid()) return false;
    if constexpr (std::is_pointer_v<R>) {
        auto* typed = dynamic_cast<R>(handle.Result());
        if (!typed) return false;
        result = typed;
        return true;
    } else {
        auto typed = handle.template Convert<R>();
        if (!typed.IsValid()) return false;
        result = typed.Result();
        return true;
    }
}

template <class R>
bool AssetProvider::TryGetLoadedResult(const std::string& key, bool incrementHandleRefCount, R& result,
                                       bool* fromPreload) {
    if (auto preloaded = _preloadedAssets.find(key); preloaded != _preloadedAssets.end()) {
        // A preloaded key answers from its list alone; a list of assets is never one preloaded object.
        if constexpr (std::is_pointer_v<R>)
            for (const auto& object : preloaded->second)
                if (auto* typed = dynamic_cast<R>(object.Get())) {
                    result = typed;
                    if (fromPreload) *fromPreload = true;
                    return true;
                }
        return false;
    }
    if (auto keyed = _handles.find(key); keyed != _handles.end()) {
        if (keyed->second.AnyValid()) {
            for (const auto& handle : keyed->second.handles)
                if (HandleHolds(handle, result)) {
                    if (incrementHandleRefCount) ++_refCounts[key];
                    if (fromPreload) *fromPreload = false;
                    return true;
                }
            return false;  // held as another type: it stays
        }
    }
    _handles.erase(key);
    _refCounts.erase(key);
    return false;
}

template <class R>
bool AssetProvider::TryGetLoadedReference(const std::vector<std::string>& lookupKeys, bool increment, R& result,
                                          bool* fromPreload) {
    for (const std::string& key : lookupKeys)
        if (TryGetLoadedResult(key, increment, result, fromPreload)) return true;
    return false;
}

template <class R>
engine::Task<R> AssetProvider::LoadKeyed(std::string key, std::vector<std::string> lookupKeys,
                                         std::function<engine::AsyncOperationHandle<R>()> startLoad) {
    const engine::OwnerRef alive = _lifetime;
    engine::Task<void> ready = EnsureInitializedAsync();
    co_await ready;
    ThrowIfGone(alive);

    R found{};
    bool fromPreload = false;
    if (TryGetLoadedReference(lookupKeys, true, found, &fromPreload)) {
        // A preloaded answer is counted too (its user will release it like any other).
        if (!fromPreload || AddRefCount(key)) co_return found;
    }

    engine::AsyncOperationHandle<R> handle = startLoad();
    engine::Task<R> load = handle.Task();
    R loaded{};
    try {
        loaded = co_await load;
    } catch (...) {
        if (handle.IsValid()) engine::Addressables::Release(handle);
        throw;
    }
    if (!alive.IsAlive()) {
        if (handle.IsValid()) engine::Addressables::Release(handle);
        ThrowIfGone(alive);
    }
    StoreHandle(key, handle);
    co_return fromPreload ? found : loaded;
}

template <class T>
engine::Task<T*> AssetProvider::Load(const engine::AssetReference& reference) {
    std::string key;
    try {
        key = GetReferenceKey(reference, reference.TypeName());
    } catch (...) {
        return engine::Task<T*>::FromException(std::current_exception());
    }
    // The load may start frames from now: it keeps a copy of the reference, not the caller's.
    auto start = [copy = reference] { return engine::Addressables::LoadAssetAsync<T>(copy); };
    return LoadKeyed<T*>(std::move(key), GetReferenceLookupKeys(reference), start);
}

template <class T>
engine::Task<T*> AssetProvider::Load(std::string address) {
    if (IsBlank(address))
        return engine::Task<T*>::FromException(
            std::make_exception_ptr(engine::ArgumentError("Address cannot be null or empty.", "address")));
    auto start = [address] { return engine::Addressables::LoadAssetAsync<T>(address); };
    std::vector<std::string> lookup{address};
    return LoadKeyed<T*>(std::move(address), std::move(lookup), start);
}

template <class T>
engine::Task<std::vector<T*>> AssetProvider::LoadByLabel(std::string label) {
    if (IsBlank(label))
        return engine::Task<std::vector<T*>>::FromException(
            std::make_exception_ptr(engine::ArgumentError("Label cannot be null or empty.", "label")));
    auto start = [label] { return engine::Addressables::LoadAssetsAsync<T>(label); };
    std::vector<std::string> lookup{label};
    return LoadKeyed<std::vector<T*>>(std::move(label), std::move(lookup), start);
}

template <class T>
bool AssetProvider::TryGetLoaded(const engine::AssetReference& reference, T*& asset) {
    asset = nullptr;
    if (!reference.RuntimeKeyIsValid()) return false;
    return TryGetLoadedReference(GetReferenceLookupKeys(reference), false, asset);
}

template <class T>
T* AssetProvider::TryLoadAlreadyPreloadedReference(const engine::AssetReference& reference) {
    engine::AsyncOperationHandle<T*> handle;
    try {
        handle = engine::Addressables::LoadAssetAsync<T>(reference);
        handle.WaitForCompletion();
    } catch (...) {
        if (handle.IsValid()) engine::Addressables::Release(handle);
        return nullptr;
    }
    if (handle.Status() != engine::AsyncOperationStatus::Succeeded || !handle.Result()) {
        if (handle.IsValid()) engine::Addressables::Release(handle);
        return nullptr;
    }
    StoreHandle(GetReferenceKey(reference, reference.TypeName()), handle);
    return handle.Result();
}

template <class T>
T* AssetProvider::GetRequiredLoaded(const engine::AssetReference& reference) {
    if (!reference.RuntimeKeyIsValid())
        throw engine::InvalidOperationError(
            "Addressable asset reference is invalid and cannot be resolved synchronously.");
    T* asset = nullptr;
    if (TryGetLoadedReference(GetReferenceLookupKeys(reference), false, asset)) return asset;
    if (T* loaded = TryLoadAlreadyPreloadedReference<T>(reference)) return loaded;

    const std::string runtimeKey = engine::Format(" Runtime key: {0}.", reference.RuntimeKey());
    engine::Object* other = nullptr;
    if (TryFindLoadedObjectForReference(reference, other))
        throw engine::InvalidOperationError(
            "Preloaded addressable asset type mismatch. Reference GUID: " + reference.AssetGUID() + "." + runtimeKey +
            " Requested type: " + std::string(engine::TypeName<T>()) + ". Loaded type: " +
            (other ? engine::TypeNameOf(*other) : std::string("<null>")) + "." + FormatPreloadContext());
    throw engine::InvalidOperationError(
        "Addressable asset was not preloaded. Reference GUID: " + reference.AssetGUID() + "." + runtimeKey +
        FormatPreloadContext() + " Make sure the asset is Addressable and has one of the expected mode labels.");
}

}  // namespace game
