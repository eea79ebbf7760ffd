#pragma once
// The label-addressed asset catalogue (content/catalog.json): load assets by address, GUID, label, location or
// asset reference; instantiate templates with tracking; release. Every operation returns a handle (see
// AsyncOperationHandle.h); every successful load counts once on its asset until its handle is released, and the
// last release unloads the asset, so every Ref to it reads null.
//
// Operations complete on the main thread on the next frame, or inside the call when the asset is already loaded.
// An operation started before the catalogue has started starts it. A key the catalogue does not know fails the
// operation with a KeyNotFoundError that names the key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/IResourceLocator.h"
#include "engine/assets/ResourceLocation.h"
#include "engine/core/TypeName.h"
#include "engine/data/FieldCodec.h"

namespace engine {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

/// How the results of several keys combine in LoadAssetsAsync.
enum class MergeMode { None = 0, UseFirst = 0, Union = 1, Intersection = 2 };

class Addressables {
public:
    ///@name Starting the catalogue
    /// Starts the catalogue (once); the handle completes when it has started, or fails with the reason.
    static AsyncOperationHandle<IResourceLocator*> InitializeAsync();
    /// The catalogue's locators (empty before the catalogue has started or when it failed).
    static std::vector<IResourceLocator*> ResourceLocators();
    /// The catalogue's name ("Asset catalogue" unless catalog.json names it), for the front of error texts.
    static std::string CatalogName();

    ///@name Locations
    /// The locations of `key` of resource type `type` (any when null); succeeds with an empty list for an
    /// unknown key.
    static AsyncOperationHandle<std::vector<ResourceLocationPtr>> LoadResourceLocationsAsync(
        const std::string& key, const AssetType* type = nullptr);

    ///@name Loading one asset
    template <class T>
    static AsyncOperationHandle<T*> LoadAssetAsync(const std::string& key) {
        auto op = MakeOperation<T*>("LoadAssetAsync<" + std::string(TypeName<T>()) + ">(" + key + ")");
        StartLoadOne(op, key, nullptr, MatchOf<T>(), &SucceedOne<T>);
        return AsyncOperationHandle<T*>(op, op->version);
    }
    template <class T>
    static AsyncOperationHandle<T*> LoadAssetAsync(const AssetReference& reference) {
        auto op = MakeOperation<T*>("LoadAssetAsync<" + std::string(TypeName<T>()) + ">(" + Describe(reference) + ")");
        StartLoadReference(op, reference, MatchOf<T>(), &SucceedOne<T>);
        return AsyncOperationHandle<T*>(op, op->version);
    }
    template <class T>
    static AsyncOperationHandle<T*> LoadAssetAsync(const ResourceLocationPtr& location) {
        auto op = MakeOperation<T*>("LoadAssetAsync<" + std::string(TypeName<T>()) + ">(" +
                                    (location ? location->PrimaryKey() : std::string("null")) + ")");
        StartLoadOne(op, {}, location, MatchOf<T>(), &SucceedOne<T>);
        return AsyncOperationHandle<T*>(op, op->version);
    }

    ///@name Loading many
    /// Every asset of `key` (a label, usually) that is a T, in catalogue order; `callback` runs for each.
    template <class T>
    static AsyncOperationHandle<std::vector<T*>> LoadAssetsAsync(const std::string& key,
                                                                 std::function<void(T*)> callback = {}) {
        return LoadAssetsAsync<T>(std::vector<std::string>{key}, std::move(callback), MergeMode::Union);
    }
    /// The assets of several keys, combined by `mode`.
    template <class T>
    static AsyncOperationHandle<std::vector<T*>> LoadAssetsAsync(const std::vector<std::string>& keys,
                                                                 std::function<void(T*)> callback, MergeMode mode) {
        auto op = MakeOperation<std::vector<T*>>("LoadAssetsAsync<" + std::string(TypeName<T>()) + ">");
        StartLoadMany(op, keys, {}, mode, MatchOf<T>(), Wrap(std::move(callback)), &SucceedMany<T>);
        return AsyncOperationHandle<std::vector<T*>>(op, op->version);
    }
    template <class T>
    static AsyncOperationHandle<std::vector<T*>> LoadAssetsAsync(const std::vector<ResourceLocationPtr>& locations,
                                                                 std::function<void(T*)> callback = {}) {
        auto op = MakeOperation<std::vector<T*>>("LoadAssetsAsync<" + std::string(TypeName<T>()) + ">");
        StartLoadMany(op, {}, locations, MergeMode::Union, MatchOf<T>(), Wrap(std::move(callback)), &SucceedMany<T>);
        return AsyncOperationHandle<std::vector<T*>>(op, op->version);
    }

    ///@name Instances
    /// A tracked copy of the template `key` under `parent`; with `instantiateInWorldSpace` the template's pose is
    /// its world pose, else its local pose under the parent.
    static AsyncOperationHandle<GameObject*> InstantiateAsync(const std::string& key, Transform* parent = nullptr,
                                                              bool instantiateInWorldSpace = false);
    static AsyncOperationHandle<GameObject*> InstantiateAsync(const AssetReference& reference,
                                                              Transform* parent = nullptr,
                                                              bool instantiateInWorldSpace = false);
    /// A tracked copy at a world pose.
    static AsyncOperationHandle<GameObject*> InstantiateAsync(const std::string& key, const Vector3& position,
                                                              const Quaternion& rotation, Transform* parent = nullptr);
    /// Destroys an instance made by InstantiateAsync and releases its template; false (nothing done) for any other
    /// object.
    static bool ReleaseInstance(GameObject* instance);

    ///@name Releasing
    /// Releases the operation: its counts are given back (the last one unloads the asset), an instance is
    /// destroyed, an unfinished operation is cancelled. Every copy of the handle turns invalid; releasing an
    /// invalid handle is logged.
    static void Release(const AsyncOperationHandle<>& handle);

    ///@name Diagnostics
    /// Counted uses of the asset at `address` (0 when it is not loaded).
    static int ReferenceCount(const std::string& address);

private:
    using SucceedOneFn = void (*)(detail::CatalogOperation&, Object*);
    using SucceedManyFn = void (*)(detail::CatalogOperation&, const std::vector<Object*>&);

    template <class R>
    static std::shared_ptr<detail::TypedOperation<R>> MakeOperation(std::string name) {
        auto op = std::make_shared<detail::TypedOperation<R>>();
        op->debugName = std::move(name);
        return op;
    }
    template <class T>
    static AssetMatch MatchOf() {
        return AssetMatch{TypeName<T>(), &field_detail::PickAsset<T>};
    }
    template <class T>
    static void SucceedOne(detail::CatalogOperation& op, Object* result) {
        static_cast<detail::TypedOperation<T*>&>(op).Succeed(static_cast<T*>(result));
    }
    template <class T>
    static void SucceedMany(detail::CatalogOperation& op, const std::vector<Object*>& results) {
        std::vector<T*> typed;
        typed.reserve(results.size());
        for (Object* o : results)
            typed.push_back(static_cast<T*>(o));
        static_cast<detail::TypedOperation<std::vector<T*>>&>(op).Succeed(typed);
    }
    template <class T>
    static std::function<void(Object*)> Wrap(std::function<void(T*)> callback) {
        if (!callback) return {};
        return [callback = std::move(callback)](Object* o) { callback(static_cast<T*>(o)); };
    }
    static std::string Describe(const AssetReference& reference);

    static void StartLoadOne(const std::shared_ptr<detail::CatalogOperation>& op, const std::string& key,
                             const ResourceLocationPtr& location, const AssetMatch& match, SucceedOneFn succeed);
    static void StartLoadReference(const std::shared_ptr<detail::CatalogOperation>& op, const AssetReference& reference,
                                   const AssetMatch& match, SucceedOneFn succeed);
    static void StartLoadMany(const std::shared_ptr<detail::CatalogOperation>& op, const std::vector<std::string>& keys,
                              const std::vector<ResourceLocationPtr>& locations, MergeMode mode,
                              const AssetMatch& match, std::function<void(Object*)> perAsset, SucceedManyFn succeed);
};

}  // namespace engine
