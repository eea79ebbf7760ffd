#pragma once
// The running asset catalogue of one application: the catalogue read from content/catalog.json, the assets its
// operations loaded with their reference counts, and the instances it made. Addressables is the facade over it.
//
// Every successful load of an asset counts once; releasing the operation takes the count back, and the last one
// unloads the asset (its objects are destroyed, so every Ref to them reads null). Loading happens on the main
// thread: an operation runs on the next frame (step 2), or inside the call that starts it when its asset is
// already loaded.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/core/Object.h"
#include "engine/data/FieldReadContext.h"

namespace engine {

class AssetDatabase;
class GameObject;

class CatalogRuntime : public std::enable_shared_from_this<CatalogRuntime> {
public:
    using Work = std::function<void(CatalogRuntime&, detail::CatalogOperation&)>;

    explicit CatalogRuntime(AssetDatabase& assets) : assets_(assets) {}
    ~CatalogRuntime();
    CatalogRuntime(const CatalogRuntime&) = delete;
    CatalogRuntime& operator=(const CatalogRuntime&) = delete;

    ///@name The catalogue
    /// The catalogue, read on the first call; null when it cannot be read (see FailureReason).
    const ContentCatalog* Catalog();
    /// The catalogue when it has been read successfully, without starting it.
    const ContentCatalog* StartedCatalog() const { return catalog_.get(); }
    /// True once the catalogue was read (successfully or not).
    bool HasTried() const { return tried_; }
    /// Why the catalogue could not be read, empty when it could.
    const std::string& FailureReason() const { return failure_; }
    /// The operation of the catalogue's start, shared by every InitializeAsync.
    std::shared_ptr<detail::TypedOperation<IResourceLocator*>> InitOperation();

    ///@name Running operations
    /// Makes `work` the operation's runner and runs it now (`now`) or on the next frame.
    void Start(const std::shared_ptr<detail::CatalogOperation>& op, Work work, bool now);
    /// The locations of `key` that `match` may take (exactly its type first, else any), with the sub-asset
    /// name of a "guid[name]" key. Empty with `error` when there are none.
    std::vector<ResourceLocationPtr> Locate(const std::string& key, const AssetMatch& match, std::string& subObject,
                                            std::exception_ptr& error);
    /// True when the first location of `key` for `match` is loaded (so a load can complete inside its call).
    bool IsLoaded(const std::string& key, const AssetMatch& match);
    /// The asset at `location` as `match` takes it, loading the file if needed and counting it for `op`.
    /// Null with `error` (and no count) on failure.
    Object* Acquire(detail::CatalogOperation& op, const ResourceLocation& location, const AssetMatch& match,
                    std::string_view subObject, std::exception_ptr& error);
    /// Gives back every count and instance `op` holds.
    void ReleaseHeld(detail::CatalogOperation& op);

    ///@name Instances
    /// Tracks an instance made by `op`: releasing the operation destroys it, destroying it releases the operation.
    void TrackInstance(GameObject& instance, const std::shared_ptr<detail::CatalogOperation>& op);
    /// Releases the operation that made `instance`; false when the catalogue did not make it.
    bool ReleaseInstance(GameObject* instance);
    /// Releases the operations whose instances were destroyed by other means (a scene unload).
    void SweepInstances();

    ///@name Diagnostics
    /// Counted uses of the loaded file `internalId` (0 when it is not loaded).
    int ReferenceCount(const std::string& internalId) const;
    /// Unloads every asset and forgets the catalogue (a new content root, the end of the application).
    void UnloadAll();
    /// Destroys the loaded templates (game objects) while the engine's systems still run; other assets stay
    /// until UnloadAll.
    void DestroyTemplates();

private:
    struct LoadedEntry {
        std::vector<Ref<Object>> objects;
        int refCount = 0;
    };
    struct Instance {
        Ref<GameObject> object;
        std::weak_ptr<detail::CatalogOperation> op;
    };

    AssetDatabase& assets_;
    std::unique_ptr<ContentCatalog> catalog_;
    bool tried_ = false;
    std::string failure_;
    std::shared_ptr<detail::TypedOperation<IResourceLocator*>> initOp_;
    std::unordered_map<std::string, LoadedEntry> loaded_;
    std::vector<Instance> instances_;
};

}  // namespace engine
