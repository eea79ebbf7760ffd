/*
 * Shares catalogue assets between users by counting them per key, and gives the catalogue handles
 * back when the last user leaves. Work first passes EnsureInitializedAsync; then counted loads end
 * in StoreHandle, label preloads fill a cache through LoadLabelEntry and CachePreloadedAsset, and
 * copies are tracked by instance id. Release, ReleaseLabel and ReleaseInstance undo these three,
 * and ReleaseAll undoes them together. Lookups ask the preload cache before the counted handles.
 * Coroutines copy _lifetime before they first suspend and check that copy after a wait, because
 * the service may be gone by then.
 */
#include "framework/assets/AssetProvider.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace game {

namespace {

// An invalid-operation error that keeps the error that caused it (std::rethrow_if_nested reaches it). Named like
// the engine's, so logs show the usual kind.
class InvalidOperationError : public engine::InvalidOperationError, public std::nested_exception {
public:
    using engine::InvalidOperationError::InvalidOperationError;
};

// The error at the bottom of a chain of nested errors.
std::exception_ptr Innermost(std::exception_ptr error) {
    // Each turn rethrows the error to see whether it wraps another. A start failure wrapped by
    // EnsureInitializedAsync takes one turn to reach the catalogue's error and a second to find
    // that it wraps nothing.
    while (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::nested_exception& nested) {
            // The nested pointer is null when the error was built while no other was being
            // handled; it is then the bottom itself.
            if (!nested.nested_ptr()) return error;
            error = nested.nested_ptr();
        } catch (...) {
            return error;
        }
    }
    return error;
}

// Gives a catalogue handle back unless that has happened already.
void ReleaseIfValid(const engine::AsyncOperationHandle<>& handle) {
    if (handle.IsValid()) engine::Addressables::Release(handle);
}

}  // namespace

// False for an empty list as well, so a key without handles and one whose handles have all been
// released are treated alike.
bool AssetProvider::KeyedHandles::AnyValid() const {
    return std::any_of(handles.begin(), handles.end(), [](const auto& h) { return h.IsValid(); });
}

// ---------------------------------------------------------------------------------------------------------------
// Start

engine::Task<void> AssetProvider::InitializationTask() {
    // The task stays valid once made, so later calls share the first start, and a failed start is
    // not tried again.
    if (!_initializationTask.IsValid()) {
        // The task exists before the start runs, so a handler of onInitialized reading it sees this one.
        engine::TaskCompletionSource<void> done;
        _initializationTask = done.GetTask();
        InitializeInternalAsync(done);
    }
    return _initializationTask;
}

void AssetProvider::Initialize() {
    InitializationTask();
}

engine::Task<void> AssetProvider::InitializeInternalAsync(engine::TaskCompletionSource<void> done) {
    // Copied into the coroutine's frame while the service surely exists; after a wait, reading
    // _lifetime itself would already touch a service that may be gone.
    const engine::OwnerRef alive = _lifetime;
    engine::Task<engine::IResourceLocator*> start = engine::Addressables::InitializeAsync().Task();
    std::exception_ptr error;
    try {
        co_await start;
    } catch (const engine::OperationCanceledError&) {
        // The app shut down before the catalogue answered: there is nobody left to tell.
        done.TrySetCanceled();
        co_return;
    } catch (...) {
        // Only noted here: the service's members may not be written before the check below has
        // shown that it still exists.
        error = std::current_exception();
    }
    // From here on only the frame's own copy of the completion source may be used.
    if (!alive.IsAlive()) {
        done.TrySetCanceled();
        co_return;
    }
    if (error) {
        // Kept for EnsureInitializedAsync, which hands it to every later caller as the cause of
        // its error.
        _initializationException = error;
        engine::Debug::LogException(error);
    } else {
        _isInitialized = true;
    }
    // The outcome is recorded before the event, so handlers read the final state, and the task
    // completes only after they have run.
    onInitialized.Invoke();
    // Completes normally after a failed start too, so whoever awaits this task must look at
    // _isInitialized to learn the outcome.
    done.TrySetResult(std::monostate{});
}

// Turns the start's recorded outcome into an exception, so that loads, preloads and instantiations
// can await it and go on only when the catalogue is usable.
engine::Task<void> AssetProvider::EnsureInitializedAsync() {
    const engine::OwnerRef alive = _lifetime;
    engine::Task<void> start = InitializationTask();
    co_await start;
    ThrowIfGone(alive);
    if (_isInitialized) co_return;
    if (!_initializationException) throw engine::InvalidOperationError("AssetProvider initialization failed.");
    // Rethrown so that the new error is built while the old one is being handled: that is when
    // std::nested_exception captures its cause.
    try {
        std::rethrow_exception(_initializationException);
    } catch (...) {
        throw InvalidOperationError("AssetProvider initialization failed.");
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Counted loads

bool AssetProvider::AddRefCount(const std::string& key) {
    // LoadKeyed calls this when a preloaded asset answers. False means that no valid handle backs
    // a count under the key, and the caller then loads one of its own.
    auto keyed = _handles.find(key);
    if (keyed == _handles.end() || !keyed->second.AnyValid()) return false;
    ++_refCounts[key];
    return true;
}

void AssetProvider::StoreHandle(const std::string& key, const engine::AsyncOperationHandle<>& handle) {
    KeyedHandles& keyed = _handles[key];
    // Dead handles go first, because the count below depends on whether a live one is left.
    std::erase_if(keyed.handles, [](const auto& h) { return !h.IsValid(); });
    int32_t& count = _refCounts[key];
    // A leftover count is not carried over: with a count of 2 and only dead handles the key
    // restarts at 1, while with a live handle it goes to 3. AddRefCount raises the count without
    // adding a handle, so there can be more users than handles.
    count = keyed.handles.empty() ? 1 : count + 1;
    keyed.handles.push_back(handle);
}

void AssetProvider::Release(const std::string& key) {
    if (!_isInitialized || IsBlank(key)) return;
    auto keyed = _handles.find(key);
    if (keyed == _handles.end()) return;
    // While a handle is valid, a key with 3 users only counts down on the first two calls and lets
    // go on the third. When no handle is valid the record is dropped at once, whatever its count.
    if (keyed->second.AnyValid() && _refCounts[key] > 1) {
        --_refCounts[key];
        return;
    }
    // The key is forgotten before its handles are released, so anything that runs during the
    // release finds no half-released record.
    const std::vector<engine::AsyncOperationHandle<>> handles = std::move(keyed->second.handles);
    _handles.erase(keyed);
    _refCounts.erase(key);
    for (const auto& handle : handles)
        ReleaseIfValid(handle);
}

void AssetProvider::Release(const engine::AssetReference& reference) {
    if (!_isInitialized || !reference.RuntimeKeyIsValid()) return;
    // Stops at the first key with a record, so one call drops one user even when both the runtime
    // key and the GUID hold handles.
    for (const std::string& key : GetReferenceLookupKeys(reference))
        if (_handles.contains(key)) {
            Release(key);
            return;
        }
}

// ---------------------------------------------------------------------------------------------------------------
// Label preloading

engine::Task<void> AssetProvider::PreloadLabel(const std::string& label) {
    // Checked outside the coroutine, so that a blank label throws from the call itself instead of
    // through the task.
    if (IsBlank(label)) throw engine::ArgumentError("Label cannot be null or empty.", "label");
    return PreloadLabelInternal(label);
}

engine::Task<void> AssetProvider::PreloadLabelInternal(std::string label) {
    const engine::OwnerRef alive = _lifetime;
    engine::Task<void> ready = EnsureInitializedAsync();
    co_await ready;
    ThrowIfGone(alive);

    // Nothing suspends between this lookup and the insertion below, so of two callers that waited
    // for the start together, the second finds the first one's entry.
    if (auto existing = _labelPreloads.find(label); existing != _labelPreloads.end()) {
        // Joins the running or finished preload; its failure is this caller's too, with nothing to undo here.
        ++existing->second->RefCount;
        // The task is copied because the entry may be erased during the wait. If the load fails,
        // the caller that began it removes the entry along with everyone's count.
        engine::Task<void> joined = existing->second->LoadTask;
        co_await joined;
        co_return;
    }

    auto entry = std::make_shared<LabelPreloadEntry>();
    entry->Label = label;
    // Entered before loading starts, so that preloads of the label requested in the meantime join
    // this one.
    _labelPreloads[label] = entry;
    entry->LoadTask = LoadLabelEntry(entry);
    engine::Task<void> load = entry->LoadTask;
    std::exception_ptr error;
    try {
        co_await load;
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) co_return;
    // A failed preload leaves the service as it was before it.
    if (alive.IsAlive()) {
        // Does nothing if ReleaseLabel or ReleaseAll has already released this entry.
        ReleaseLabelEntry(*entry);
        // The label may have been released and preloaded again during the wait; comparing the
        // entries keeps the newer preload in place.
        if (auto current = _labelPreloads.find(label); current != _labelPreloads.end() && current->second == entry)
            _labelPreloads.erase(current);
    }
    std::rethrow_exception(error);
}

// Asks for the label's locations twice, in general and as sprites, then loads them one after
// another. The first failure ends the preload, and PreloadLabelInternal undoes what was done so
// far.
engine::Task<void> AssetProvider::LoadLabelEntry(std::shared_ptr<LabelPreloadEntry> entry) {
    const engine::OwnerRef alive = _lifetime;
    auto locationsHandle = engine::Addressables::LoadResourceLocationsAsync(entry->Label);
    // Stored before the wait, so that a release in the middle of it can already give the handle
    // back.
    entry->LocationsHandle = locationsHandle;
    engine::Task<std::vector<engine::ResourceLocationPtr>> locationsTask = locationsHandle.Task();
    const std::vector<engine::ResourceLocationPtr> locations = co_await locationsTask;
    ThrowIfGone(alive);
    // ReleaseLabel sets this flag while the load waits; going on would add handles and keys to an
    // entry that has already been cleaned up.
    if (entry->Released) throw engine::OperationCanceledError();

    auto spritesHandle =
        engine::Addressables::LoadResourceLocationsAsync(entry->Label, &engine::AssetTypeOf<engine::Sprite>());
    entry->SpriteLocationsHandle = spritesHandle;
    engine::Task<std::vector<engine::ResourceLocationPtr>> spritesTask = spritesHandle.Task();
    const std::vector<engine::ResourceLocationPtr> sprites = co_await spritesTask;
    ThrowIfGone(alive);
    if (entry->Released) throw engine::OperationCanceledError();

    // One list with entries is enough; only a label that finds nothing in either query is an
    // error.
    if (locations.empty() && sprites.empty())
        throw engine::InvalidOperationError(engine::Addressables::CatalogName() + " label '" + entry->Label +
                                            "' has no resource locations.");

    // One set for both lists: a sprite met in the first list is not loaded again from the second.
    auto processed = std::make_shared<std::unordered_set<std::string>>();
    for (const auto& location : locations) {
        engine::Task<void> one = LoadOneLocation(entry, location, processed);
        co_await one;
    }
    for (const auto& location : sprites) {
        engine::Task<void> one = LoadOneSpriteLocation(entry, location, processed);
        co_await one;
    }
}

engine::Task<void> AssetProvider::LoadOneLocation(std::shared_ptr<LabelPreloadEntry> entry,
                                                  engine::ResourceLocationPtr location,
                                                  std::shared_ptr<std::unordered_set<std::string>> processed) {
    const engine::OwnerRef alive = _lifetime;
    const engine::AssetType* type = location->ResourceType();
    // The type is part of the id, so one primary key offered as two types is loaded as both, while
    // an exact repeat is skipped.
    const std::string id = location->PrimaryKey() + "::" + (type ? type->fullName : std::string());
    if (!processed->insert(id).second) co_return;
    // The callee makes its own id, beginning with "sprite::", so the one just inserted does not
    // block it. That second id is what makes the sprite list skip this location later.
    if (type == &engine::AssetTypeOf<engine::Sprite>()) {
        engine::Task<void> sprite = LoadOneSpriteLocation(entry, location, processed);
        co_await sprite;
        co_return;
    }
    // Loaded as any engine object, so each asset keeps its own type.
    auto handle = engine::Addressables::LoadAssetAsync<engine::Object>(location);
    // Recorded before the wait, so that releasing the label also returns an asset that is still
    // loading.
    entry->AssetHandles.push_back(handle);
    engine::Task<engine::Object*> load = handle.Task();
    co_await load;
    ThrowIfGone(alive);
    if (entry->Released) throw engine::OperationCanceledError();
    // The result is read only from a valid handle; an invalid one is reported like a null asset.
    engine::Object* asset = handle.IsValid() ? handle.Result() : nullptr;
    if (!asset)
        throw engine::InvalidOperationError(engine::Addressables::CatalogName() + " label '" + entry->Label +
                                            "' loaded a null asset at location '" + location->PrimaryKey() + "'.");
    CachePreloadedAsset(*entry, *location, asset);
}

engine::Task<void> AssetProvider::LoadOneSpriteLocation(std::shared_ptr<LabelPreloadEntry> entry,
                                                        engine::ResourceLocationPtr location,
                                                        std::shared_ptr<std::unordered_set<std::string>> processed) {
    const engine::OwnerRef alive = _lifetime;
    // Holds the internal id too, so two sprites that share a primary key but differ in internal id
    // are both loaded.
    const std::string id = "sprite::" + location->PrimaryKey() + "::" + location->InternalId();
    if (!processed->insert(id).second) co_return;
    auto handle = engine::Addressables::LoadAssetAsync<engine::Sprite>(location);
    entry->AssetHandles.push_back(handle);
    engine::Task<engine::Sprite*> load = handle.Task();
    co_await load;
    ThrowIfGone(alive);
    if (entry->Released) throw engine::OperationCanceledError();
    engine::Sprite* sprite = handle.IsValid() ? handle.Result() : nullptr;
    if (!sprite)
        throw engine::InvalidOperationError(engine::Addressables::CatalogName() + " label '" + entry->Label +
                                            "' loaded a null sprite at location '" + location->PrimaryKey() + "'.");
    CachePreloadedAsset(*entry, *location, sprite);
}

void AssetProvider::CachePreloadedAsset(LabelPreloadEntry& entry, const engine::ResourceLocation& location,
                                        engine::Object* asset) {
    for (const std::string& key : GetLocationKeys(location, entry.Label)) {
        if (IsBlank(key)) continue;
        // Counts preloads, not assets: if two assets of one label share a key, its list holds both
        // but its count rises by 1, matching the single decrement in ReleaseLabelEntry.
        if (entry.Keys.insert(key).second) ++_preloadedAssetRefCounts[key];
        std::vector<engine::Ref<engine::Object>>& list = _preloadedAssets[key];
        const engine::Ref<engine::Object> ref(asset);
        // Another preload, or a repeated key of the same location, may have listed this asset
        // already.
        if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
    }
}

// May return the same key twice, since the locators also list the address; CachePreloadedAsset
// tolerates that.
std::vector<std::string> AssetProvider::GetLocationKeys(const engine::ResourceLocation& location,
                                                        const std::string& loadedLabel) const {
    std::vector<std::string> keys;
    if (!IsBlank(location.PrimaryKey())) keys.push_back(location.PrimaryKey());
    if (!IsBlank(location.InternalId())) keys.push_back(location.InternalId());
    // Only the label being preloaded is left out. Cached under it, the label would answer from the
    // preload list, and LoadByLabel would no longer find its counted handles. Other labels of the
    // asset do become keys.
    for (std::string& key : GetLocatorKeys(location))
        if (!IsBlank(key) && key != loadedLabel) keys.push_back(std::move(key));
    return keys;
}

std::vector<std::string> AssetProvider::GetLocatorKeys(const engine::ResourceLocation& target) const {
    // Every key of every locator that reaches this very location: its address, its GUID and its labels.
    std::vector<std::string> keys;
    std::vector<engine::ResourceLocationPtr> found;
    // Tries every key of every locator for each asset cached, so the cost of a preload grows with
    // the label's size times the catalogue's.
    for (const engine::IResourceLocator* locator : engine::Addressables::ResourceLocators()) {
        if (!locator) continue;
        for (const std::string& key : locator->Keys()) {
            // The list is reused from key to key; a match left over from the previous one would be
            // credited to this key.
            found.clear();
            if (!locator->Locate(key, target.ResourceType(), found)) continue;
            // A label can reach many locations, so one match among them is enough.
            if (std::any_of(found.begin(), found.end(),
                            [&](const auto& l) { return IsSameLocation(l.get(), &target); }))
                keys.push_back(key);
        }
    }
    return keys;
}

// Locators may hand out separate objects for one location, so equal key, internal id and type
// count as the same. Two nulls are equal, one null is not.
bool AssetProvider::IsSameLocation(const engine::ResourceLocation* first, const engine::ResourceLocation* second) {
    if (first == second) return true;
    if (!first || !second) return false;
    return first->PrimaryKey() == second->PrimaryKey() && first->InternalId() == second->InternalId() &&
           first->ResourceType() == second->ResourceType();
}

engine::Routine AssetProvider::PreloadLabelRoutine(std::string label) {
    engine::Task<void> preload = PreloadLabel(label);
    // The state outlives the wait: `preload` holds it in this frame.
    const engine::Task<void>::State* state = preload.GetState().get();
    co_await engine::WaitUntil([state] { return state->IsDone(); });
    // Cancellation, for instance by ReleaseLabel during the load, reaches the routine as an
    // ordinary error naming the label.
    if (preload.IsCanceled()) throw engine::InvalidOperationError("Preloading label '" + label + "' was canceled.");
    if (preload.IsFaulted()) {
        // Throws the root cause instead of its wrapper: after a failed start the routine stops
        // with the catalogue's own error, not with "AssetProvider initialization failed."
        if (std::exception_ptr inner = Innermost(preload.Error())) std::rethrow_exception(inner);
        throw engine::InvalidOperationError("Failed to preload label '" + label + "'.");
    }
}

void AssetProvider::ReleaseLabel(const std::string& label) {
    if (!_isInitialized || IsBlank(label)) return;
    auto found = _labelPreloads.find(label);
    if (found == _labelPreloads.end()) return;
    // Keeps the entry alive after the map has dropped it.
    std::shared_ptr<LabelPreloadEntry> entry = found->second;
    if (entry->RefCount > 1) {
        --entry->RefCount;
        return;
    }
    // Removed before the release, so that a preload requested from now on builds a new entry
    // instead of joining this one.
    _labelPreloads.erase(found);
    // A preload still running stops at its next step: what it has loaded goes back now.
    ReleaseLabelEntry(*entry);
}

void AssetProvider::ReleaseLabelEntry(LabelPreloadEntry& entry) {
    if (entry.Released) return;
    // Set first: it makes a second release do nothing and tells a load still running to stop.
    entry.Released = true;
    for (const std::string& key : entry.Keys) {
        auto count = _preloadedAssetRefCounts.find(key);
        if (count == _preloadedAssetRefCounts.end()) continue;
        // A key cached by two labels has a count of 2: releasing one label leaves 1 and the assets
        // stay findable, releasing the other removes the key.
        if (count->second > 1) {
            --count->second;
        } else {
            _preloadedAssetRefCounts.erase(count);
            _preloadedAssets.erase(key);
        }
    }
    // Handles go back after the keys, so a key that only this preload cached is no longer findable
    // when its asset may unload.
    for (const auto& handle : entry.AssetHandles)
        ReleaseIfValid(handle);
    ReleaseIfValid(entry.LocationsHandle);
    ReleaseIfValid(entry.SpriteLocationsHandle);
}

void AssetProvider::SetExpectedPreloadContext(const std::vector<std::string>& labels, std::string ownerScene) {
    // Replaces the previous context. Blank and repeated labels are dropped and the order is kept:
    // "a", "", "a", "b" becomes "a", "b".
    _expectedPreloadLabels.clear();
    for (const std::string& label : labels)
        if (!IsBlank(label) && std::find(_expectedPreloadLabels.begin(), _expectedPreloadLabels.end(), label) ==
                                   _expectedPreloadLabels.end())
            _expectedPreloadLabels.push_back(label);
    _expectedOwnerScene = std::move(ownerScene);
}

// ---------------------------------------------------------------------------------------------------------------
// Lookups

bool AssetProvider::IsLoaded(const engine::AssetReference& reference) {
    if (!reference.RuntimeKeyIsValid()) return false;
    // Required by the lookup but not used; only whether something was found matters here.
    engine::Object* asset = nullptr;
    return TryFindLoadedObjectForReference(reference, asset);
}

bool AssetProvider::TryFindLoadedObjectForReference(const engine::AssetReference& reference, engine::Object*& asset) {
    for (const std::string& key : GetReferenceLookupKeys(reference))
        if (TryFindLoadedObject(key, asset)) return true;
    asset = nullptr;
    return false;
}

bool AssetProvider::TryFindLoadedObject(const std::string& key, engine::Object*& asset) {
    asset = nullptr;
    // A key in the preload cache answers from its list alone, even when counted handles exist
    // under it, as in TryGetLoadedResult. References whose object is gone read null and are passed
    // over.
    if (auto preloaded = _preloadedAssets.find(key); preloaded != _preloadedAssets.end()) {
        for (const auto& object : preloaded->second)
            if ((asset = object.Get())) return true;
        return false;
    }
    if (auto keyed = _handles.find(key); keyed != _handles.end())
        for (const auto& handle : keyed->second.handles)
            if (handle.IsValid() && (asset = handle.Result())) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Instances

engine::Task<engine::GameObject*> AssetProvider::Instantiate(const engine::AssetReference& reference,
                                                             engine::Transform* parent) {
    const engine::OwnerRef alive = _lifetime;
    const engine::AssetReference copy = reference;  // the caller's may be gone once this suspends
    // The parent may be destroyed while the start is awaited; the Ref then gives null where a
    // plain pointer would dangle.
    const engine::Ref<engine::Transform> parentRef(parent);
    engine::Task<void> ready = EnsureInitializedAsync();
    co_await ready;
    ThrowIfGone(alive);

    auto handle = engine::Addressables::InstantiateAsync(copy, parentRef.Get(), false);
    engine::Task<engine::GameObject*> made = handle.Task();
    engine::GameObject* instance = nullptr;
    try {
        instance = co_await made;
    } catch (...) {
        // A failed operation may still hold a valid handle, which nobody else knows of yet.
        ReleaseIfValid(handle);
        throw;
    }
    ThrowIfGone(alive);
    if (!instance) co_return nullptr;
    // Without this record ReleaseInstance would ignore the copy and ReleaseAll would miss it.
    _instances[instance->GetInstanceID()] = TrackedInstance{instance, handle};
    co_return instance;
}

void AssetProvider::ReleaseInstance(engine::GameObject* instance) {
    if (!_isInitialized || !instance) return;
    auto tracked = _instances.find(instance->GetInstanceID());
    if (tracked == _instances.end()) return;
    const TrackedInstance released = std::move(tracked->second);  // its handle keeps the record until released
    _instances.erase(tracked);
    engine::Addressables::ReleaseInstance(instance);
}

void AssetProvider::ReleaseAll() {
    if (!_isInitialized) return;
    // Each map is moved out and emptied before its contents are released, so calls made during the
    // release meet an empty service. The clear is needed because a moved-from map is not
    // guaranteed to be empty.
    auto instances = std::move(_instances);
    _instances.clear();
    // Copies that have already been destroyed read null and are skipped.
    for (auto& [id, instance] : instances)
        if (engine::GameObject* object = instance.object.Get()) engine::Addressables::ReleaseInstance(object);

    auto preloads = std::move(_labelPreloads);
    _labelPreloads.clear();
    // Released whatever their number of users; a preload still running sees Released at its next
    // check and ends cancelled.
    for (auto& [label, entry] : preloads)
        ReleaseLabelEntry(*entry);
    _preloadedAssets.clear();
    _preloadedAssetRefCounts.clear();

    auto handles = std::move(_handles);
    _handles.clear();
    _refCounts.clear();
    for (auto& [key, keyed] : handles)
        for (const auto& handle : keyed.handles)
            ReleaseIfValid(handle);
}

// ---------------------------------------------------------------------------------------------------------------
// Counts

int AssetProvider::GetRefCount(const std::string& key) const {
    // Uses find because operator[] would add a record for every key merely asked about.
    auto count = _refCounts.find(key);
    return count == _refCounts.end() ? 0 : count->second;
}

std::vector<engine::AsyncOperationHandle<>> AssetProvider::GetHandles(const std::string& key) const {
    auto keyed = _handles.find(key);
    // The copies add no user, so they can turn invalid as soon as the key's last user releases it.
    return keyed == _handles.end() ? std::vector<engine::AsyncOperationHandle<>>{} : keyed->second.handles;
}

int AssetProvider::GetPreloadedRefCount(const std::string& key) const {
    auto count = _preloadedAssetRefCounts.find(key);
    return count == _preloadedAssetRefCounts.end() ? 0 : count->second;
}

int AssetProvider::GetLabelRefCount(const std::string& label) const {
    auto entry = _labelPreloads.find(label);
    return entry == _labelPreloads.end() ? 0 : entry->second->RefCount;
}

// ---------------------------------------------------------------------------------------------------------------
// Texts and keys

std::string AssetProvider::FormatPreloadContext() const {
    // Begins with a space because it is appended to a finished sentence. Labels "a" and "b" with
    // scene "Main" give " Expected mode labels: a, b. Owner scene: Main."
    std::string labels;
    for (const std::string& label : _expectedPreloadLabels)
        labels += (labels.empty() ? "" : ", ") + label;
    return " Expected mode labels: " + (labels.empty() ? std::string("<none>") : labels) +
           ". Owner scene: " + (IsBlank(_expectedOwnerScene) ? std::string("<unknown>") : _expectedOwnerScene) + ".";
}

// Gives the key a load is counted under. It is also the first entry of GetReferenceLookupKeys, so
// Release by reference tries that count first.
std::string AssetProvider::GetReferenceKey(const engine::AssetReference& reference, const std::string& typeName) {
    if (std::string runtimeKey = reference.RuntimeKey(); !runtimeKey.empty()) return runtimeKey;
    if (!reference.AssetGUID().empty()) return reference.AssetGUID();
    throw engine::InvalidOperationError("The " + typeName + " has no runtime key: it names no asset.");
}

std::vector<std::string> AssetProvider::GetReferenceLookupKeys(const engine::AssetReference& reference) {
    std::vector<std::string> keys;
    if (std::string runtimeKey = reference.RuntimeKey(); !runtimeKey.empty()) keys.push_back(std::move(runtimeKey));
    const std::string& guid = reference.AssetGUID();
    // The GUID is a second chance only when it differs: runtime key K with GUID G gives K, G;
    // equal ones give a single key; a reference with neither gives an empty list.
    if (!guid.empty() && (keys.empty() || keys.front() != guid)) keys.push_back(guid);
    return keys;
}

bool AssetProvider::IsBlank(std::string_view text) {
    // An empty text counts as blank, since all_of is true for an empty range. The characters are
    // taken as unsigned because std::isspace is undefined for negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

void AssetProvider::ThrowIfGone(const engine::OwnerRef& alive) {
    // Static and given the caller's own OwnerRef, so the check reads nothing of a service that may
    // no longer exist.
    if (!alive.IsAlive()) throw engine::OperationCanceledError("The asset service has gone away.");
}

}  // namespace game
