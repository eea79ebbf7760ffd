/*
 * Starts asset operations on the shared CatalogRuntime and wraps them in handles. The load,
 * location and instantiate calls build a typed operation, pass the runtime a closure with the work
 * plus a flag that says whether it may run inside the call, and return a handle made of the
 * operation and its version. The closure finds locations, acquires assets on behalf of the
 * operation, then ends with Succeed or Fail. Closures may run on a later frame, so they own copies
 * of their inputs. Counts taken through Acquire belong to the operation and go back when its
 * handle is released.
 */
#include "engine/assets/Addressables.h"

#include <algorithm>

#include "engine/assets/CatalogRuntime.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Fetched anew at each use, so no reference to the catalogue is kept here between calls.
CatalogRuntime& Runtime() {
    return ContentSystem::Get().Catalog();
}

// Wrapped as an exception_ptr because operations store their error instead of throwing it at the
// caller.
std::exception_ptr NoKey(const std::string& what) {
    return std::make_exception_ptr(KeyNotFoundError(what));
}

// Shared by the lookup, the acquire and the loaded check of an instantiation, so all three ask for
// the same type. The name also ends up in error texts such as "is a Sprite, not a GameObject".
const AssetMatch kTemplate{"GameObject", &field_detail::PickAsset<GameObject>};

// Starts an instantiation of the template of `key`; `place` makes the copy.
AsyncOperationHandle<GameObject*> StartInstantiate(const std::string& key, std::string name,
                                                   std::function<GameObject*(GameObject&)> place) {
    // Built by hand because Addressables::MakeOperation is private and this is a free function.
    auto op = std::make_shared<detail::TypedOperation<GameObject*>>();
    op->debugName = std::move(name);
    CatalogRuntime& runtime = Runtime();
    runtime.Start(
        op,
        [key, place = std::move(place)](CatalogRuntime& rt, detail::CatalogOperation& self) {
            std::string sub;
            std::exception_ptr error;
            // An empty result means that Locate has put the reason in error, which becomes the
            // failure of the operation.
            auto locations = rt.Locate(key, kTemplate, sub, error);
            if (locations.empty()) {
                self.Fail(error);
                return;
            }
            // Acquire records the use on self, so the template stays loaded as long as this
            // operation holds it. The cast relies on kTemplate letting only a GameObject through.
            auto* original = static_cast<GameObject*>(rt.Acquire(self, *locations.front(), kTemplate, sub, error));
            if (!original) {
                self.Fail(error);
                return;
            }
            GameObject* copy = place(*original);
            // Tracking ties the copy to this operation, so that releasing the instance can release
            // the template too. It comes before Succeed, so the copy is already tracked when the
            // result is published.
            rt.TrackInstance(*copy, self.shared_from_this());
            // The downcast holds because op was created above as exactly this type.
            static_cast<detail::TypedOperation<GameObject*>&>(self).Succeed(copy);
        },
        runtime.IsLoaded(key, kTemplate));
    return AsyncOperationHandle<GameObject*>(op, op->version);
}

}  // namespace

AsyncOperationHandle<IResourceLocator*> Addressables::InitializeAsync() {
    // No new operation is made here: the handle refers to the one the runtime supplies for its own
    // start.
    auto op = Runtime().InitOperation();
    return AsyncOperationHandle<IResourceLocator*>(op, op->version);
}

std::vector<IResourceLocator*> Addressables::ResourceLocators() {
    std::vector<IResourceLocator*> out;
    // At most one locator is returned. The const_cast is needed because the interface hands out
    // non-const pointers while the runtime gives a const catalogue.
    if (const ContentCatalog* catalog = Runtime().StartedCatalog()) out.push_back(const_cast<ContentCatalog*>(catalog));
    return out;
}

std::string Addressables::CatalogName() {
    const ContentCatalog* catalog = Runtime().StartedCatalog();
    return catalog ? catalog->Name() : "Asset catalogue";
}

// Gives the text for operation names only; lookups go through RuntimeKey instead.
std::string Addressables::Describe(const AssetReference& reference) {
    return reference.Address().empty() ? reference.RuntimeKey() : reference.Address();
}

AsyncOperationHandle<std::vector<ResourceLocationPtr>> Addressables::LoadResourceLocationsAsync(const std::string& key,
                                                                                                const AssetType* type) {
    auto op = MakeOperation<std::vector<ResourceLocationPtr>>("LoadResourceLocationsAsync(" + key + ")");
    CatalogRuntime& runtime = Runtime();
    // Looking up locations loads no asset, so it may run inside the call as soon as the catalogue
    // has tried to start, even if that try failed.
    runtime.Start(
        op,
        [key, type](CatalogRuntime& rt, detail::CatalogOperation& self) {
            const ContentCatalog* catalog = rt.Catalog();
            if (!catalog) {
                self.Fail(std::make_exception_ptr(
                    InvalidOperationError("The asset catalogue could not start: " + rt.FailureReason())));
                return;
            }
            std::vector<ResourceLocationPtr> locations;
            // What Locate finds is passed on as it is: an empty list is a success here, unlike in
            // the load methods. Nothing is acquired, so no reference count changes.
            catalog->Locate(key, type, locations);
            static_cast<detail::TypedOperation<std::vector<ResourceLocationPtr>>&>(self).Succeed(locations);
        },
        runtime.HasTried());
    return AsyncOperationHandle<std::vector<ResourceLocationPtr>>(op, op->version);
}

void Addressables::StartLoadOne(const std::shared_ptr<detail::CatalogOperation>& op, const std::string& key,
                                const ResourceLocationPtr& location, const AssetMatch& match, SucceedOneFn succeed) {
    CatalogRuntime& runtime = Runtime();
    // Decides whether the work may run inside the call. A given location is checked by the count
    // of its file, a key by asking the runtime whether its asset is loaded.
    const bool now = location ? runtime.ReferenceCount(location->InternalId()) > 0 : runtime.IsLoaded(key, match);
    runtime.Start(
        op,
        [key, location, match, succeed](CatalogRuntime& rt, detail::CatalogOperation& self) {
            // Captures are const in this lambda, so a local copy is needed that the lookup can
            // fill. A given location skips the lookup, and key is then unused.
            ResourceLocationPtr where = location;
            std::string sub;
            std::exception_ptr error;
            if (!where) {
                auto locations = rt.Locate(key, match, sub, error);
                if (locations.empty()) {
                    self.Fail(error);
                    return;
                }
                where = locations.front();
            }
            // On success the use is counted on self; on null, error holds the reason and there is
            // no asset to give back.
            Object* asset = rt.Acquire(self, *where, match, sub, error);
            if (!asset) {
                self.Fail(error);
                return;
            }
            // Only the template that made the operation knows its T, so the cast to the typed
            // operation is left to this function pointer.
            succeed(self, asset);
        },
        now);
}

void Addressables::StartLoadReference(const std::shared_ptr<detail::CatalogOperation>& op,
                                      const AssetReference& reference, const AssetMatch& match, SucceedOneFn succeed) {
    // A bad reference fails through the operation like any other load error, so callers have one
    // place to check. An address is added when there is one: with address 'A' the text ends in
    // "runtime key ('A').", without one in "runtime key.".
    if (!reference.RuntimeKeyIsValid()) {
        const std::string text = "The " + reference.TypeName() + " has no valid runtime key" +
                                 (reference.Address().empty() ? std::string() : " ('" + reference.Address() + "')") +
                                 ".";
        Runtime().Start(
            op, [text](CatalogRuntime&, detail::CatalogOperation& self) { self.Fail(NoKey(text)); }, false);
        return;
    }
    // The null location makes StartLoadOne look the key up.
    StartLoadOne(op, reference.RuntimeKey(), nullptr, match, succeed);
}

void Addressables::StartLoadMany(const std::shared_ptr<detail::CatalogOperation>& op,
                                 const std::vector<std::string>& keys,
                                 const std::vector<ResourceLocationPtr>& locations, MergeMode mode,
                                 const AssetMatch& match, std::function<void(Object*)> perAsset,
                                 SucceedManyFn succeed) {
    // The flag at the end is false, so a load of many waits for the runtime's queue even when all
    // its assets are loaded already.
    Runtime().Start(
        op,
        [keys, locations, mode, match, perAsset = std::move(perAsset), succeed](CatalogRuntime& rt,
                                                                                detail::CatalogOperation& self) {
            // The callers fill either keys or locations. With locations the loop over keys does
            // nothing and the list is used as given, repeats included.
            std::vector<ResourceLocationPtr> list = locations;
            std::string keysText;
            bool first = true;
            for (const std::string& key : keys) {
                // Builds the quoted list for the error text: keys a and b give 'a', 'b'.
                keysText += (keysText.empty() ? "'" : ", '") + key + "'";
                std::string sub;
                std::exception_ptr error;
                auto found = rt.Locate(key, match, sub, error);
                // Without a started catalogue no key can be found, so the load stops at once. With
                // one, an unknown key is no error by itself; only the combined list decides.
                if (!rt.StartedCatalog()) {
                    self.Fail(error);
                    return;
                }
                // With a = {x, y, z} and b = {y, z, w}, Intersection gives {y, z}, Union {x, y, z,
                // w} and UseFirst {x, y, z}. The order is that of first appearance.
                if (mode == MergeMode::Intersection) {
                    // The flag, not an empty list, marks the first key: if the first key finds
                    // nothing, the intersection must stay empty instead of starting over with the
                    // second.
                    if (first)
                        list = found;
                    else
                        std::erase_if(list, [&](const ResourceLocationPtr& l) {
                            return std::find(found.begin(), found.end(), l) == found.end();
                        });
                } else if (mode == MergeMode::UseFirst) {
                    // None has the same value as UseFirst and lands here too: the first key that
                    // finds something wins.
                    if (list.empty()) list = found;
                } else {
                    // An asset that several keys share is taken once, so it is counted and
                    // reported once.
                    for (auto& l : found)
                        if (std::find(list.begin(), list.end(), l) == list.end()) list.push_back(l);
                }
                first = false;
            }
            if (list.empty()) {
                self.Fail(NoKey("The asset catalogue '" + rt.StartedCatalog()->Name() + "' has no entry with the key" +
                                (keys.size() > 1 ? "s " : " ") + keysText + " (asked as " +
                                std::string(match.typeName) + ")."));
                return;
            }
            std::vector<Object*> results;
            for (const auto& location : list) {
                std::exception_ptr error;
                Object* asset = rt.Acquire(self, *location, match, {}, error);
                if (!asset) {
                    // All or nothing: what this operation loaded so far goes back.
                    rt.ReleaseHeld(self);
                    self.Fail(error);
                    return;
                }
                results.push_back(asset);
            }
            // Callbacks run after all assets are acquired, so a load that fails calls none of
            // them, and before the operation succeeds.
            if (perAsset)
                for (Object* asset : results) {
                    // A callback that throws is logged; the remaining callbacks still run and the
                    // load still succeeds.
                    try {
                        perAsset(asset);
                    } catch (const std::exception& e) {
                        Debug::LogException(e);
                    }
                }
            succeed(self, results);
        },
        false);
}

AsyncOperationHandle<GameObject*> Addressables::InstantiateAsync(const std::string& key, Transform* parent,
                                                                 bool instantiateInWorldSpace) {
    // The copy may be made on a later frame, when the parent could be destroyed. A Ref then reads
    // null where a raw pointer would dangle.
    Ref<Transform> parentRef(parent);
    // Remembered apart from the Ref, since a null Ref alone cannot tell a destroyed parent from
    // none given.
    const bool hadParent = parent != nullptr;
    return StartInstantiate(
        key, "InstantiateAsync(" + key + ")", [parentRef, hadParent, instantiateInWorldSpace](GameObject& original) {
            Transform* p = parentRef.Get();
            if (hadParent && !p)
                Debug::LogWarning("InstantiateAsync: the parent is gone; the copy goes to the scene root.");
            return GameObject::Instantiate(original, p, instantiateInWorldSpace);
        });
}

AsyncOperationHandle<GameObject*> Addressables::InstantiateAsync(const AssetReference& reference, Transform* parent,
                                                                 bool instantiateInWorldSpace) {
    // Checked before the key is used, so the failure names the reference type instead of an
    // unknown key.
    if (!reference.RuntimeKeyIsValid()) {
        auto op = MakeOperation<GameObject*>("InstantiateAsync(" + Describe(reference) + ")");
        const std::string text = "The " + reference.TypeName() + " has no valid runtime key.";
        Runtime().Start(
            op, [text](CatalogRuntime&, detail::CatalogOperation& self) { self.Fail(NoKey(text)); }, false);
        return AsyncOperationHandle<GameObject*>(op, op->version);
    }
    return InstantiateAsync(reference.RuntimeKey(), parent, instantiateInWorldSpace);
}

AsyncOperationHandle<GameObject*> Addressables::InstantiateAsync(const std::string& key, const Vector3& position,
                                                                 const Quaternion& rotation, Transform* parent) {
    Ref<Transform> parentRef(parent);
    return StartInstantiate(key, "InstantiateAsync(" + key + ")",
                            [parentRef, position, rotation](GameObject& original) {
                                return GameObject::Instantiate(original, position, rotation, parentRef.Get());
                            });
}

bool Addressables::ReleaseInstance(GameObject* instance) {
    return Runtime().ReleaseInstance(instance);
}

void Addressables::Release(const AsyncOperationHandle<>& handle) {
    // The version lets a handle that was released before be told apart from a live one, so its
    // counts are not given back twice.
    detail::ReleaseOperation(handle.Operation(), handle.Version());
}

int Addressables::ReferenceCount(const std::string& address) {
    const ContentCatalog* catalog = Runtime().StartedCatalog();
    // Counts are kept per file, so the address is first resolved to its entry. An unknown address
    // gives 0, just like an asset that is not loaded.
    const ContentCatalog::Entry* entry = catalog ? catalog->FindByAddress(address) : nullptr;
    return entry ? Runtime().ReferenceCount(entry->file) : 0;
}

}  // namespace engine
