/*
 * Keeps loaded assets with a count of their holders and ties those counts to catalogue operations.
 * Start gives an operation its work and its releaser; Locate turns a key into locations, and
 * Acquire loads a location's objects on first use and notes the count on the operation.
 * ReleaseHeld undoes this when the operation is released or its work throws. The catalogue itself
 * is read on first need, and the outcome, good or bad, stands until UnloadAll.
 */
#include "engine/assets/CatalogRuntime.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

CatalogRuntime::~CatalogRuntime() {
    UnloadAll();
}

const ContentCatalog* CatalogRuntime::Catalog() {
    if (tried_) return catalog_.get();
    // Set before reading, so a failure is remembered rather than retried, and a callback of the
    // start operation that asks again gets the answer at once.
    tried_ = true;
    const auto path = assets_.Root() / "catalog.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failure_ = "the catalogue file 'catalog.json' cannot be read (" + path.string() + ")";
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        try {
            // The last two arguments make the parser throw on bad JSON and accept comments in the
            // file.
            catalog_ = ContentCatalog::Parse(Json::parse(text.str(), nullptr, true, true), "catalog.json");
        } catch (const std::exception& e) {
            failure_ = std::string("'catalog.json' is not a catalogue: ") + e.what();
        }
    }
    if (!catalog_) Debug::LogError("The asset catalogue could not start: " + failure_);
    // Whoever asked first, the start operation finishes with the answer.
    if (initOp_ && !initOp_->done) {
        if (catalog_)
            initOp_->Succeed(catalog_.get());
        else
            initOp_->Fail(
                std::make_exception_ptr(InvalidOperationError("The asset catalogue could not start: " + failure_)));
    }
    return catalog_.get();
}

std::shared_ptr<detail::TypedOperation<IResourceLocator*>> CatalogRuntime::InitOperation() {
    if (initOp_) return initOp_;
    initOp_ = std::make_shared<detail::TypedOperation<IResourceLocator*>>();
    initOp_->debugName = "InitializeAsync";
    // The start is shared and holds nothing, so it never ends by release.
    initOp_->refCount = 1 << 30;
    // If the catalogue was already tried, the work runs now, but Catalog() returns early without
    // finishing the operation; the block below does that. Otherwise the queued Catalog() call
    // finishes it.
    Start(
        initOp_, [](CatalogRuntime& runtime, detail::CatalogOperation&) { runtime.Catalog(); }, tried_);
    if (tried_ && !initOp_->done) {
        if (catalog_)
            initOp_->Succeed(catalog_.get());
        else
            initOp_->Fail(
                std::make_exception_ptr(InvalidOperationError("The asset catalogue could not start: " + failure_)));
    }
    return initOp_;
}

// The runtime must be owned by a shared_ptr: without one the weak pointer is empty and the work
// fails as if the application had shut down. With `now` the work runs inside this call.
void CatalogRuntime::Start(const std::shared_ptr<detail::CatalogOperation>& op, Work work, bool now) {
    std::weak_ptr<CatalogRuntime> weak = weak_from_this();
    op->runner = [weak, work = std::move(work)](detail::CatalogOperation& self) {
        auto runtime = weak.lock();
        if (!runtime) {
            self.Fail(std::make_exception_ptr(OperationCanceledError("The application has shut down.")));
            return;
        }
        try {
            work(*runtime, self);
        } catch (...) {
            // Gives back what the work acquired before it threw. The lists are emptied, so a later
            // release of the failed operation does not count down twice.
            runtime->ReleaseHeld(self);
            self.Fail(std::current_exception());
        }
    };
    // A handle may outlive the runtime; its release then has nothing to give back here.
    op->releaser = [weak](detail::CatalogOperation& self) {
        if (auto runtime = weak.lock()) runtime->ReleaseHeld(self);
    };
    if (now) {
        op->RunNow();
        return;
    }
    // The queue keeps the operation until it has run, so a caller may keep only its task.
    MainThreadQueue::Post([op] { op->RunNow(); });
}

// Returns an empty list and sets `error` when the catalogue or the key is missing; otherwise
// `error` is left as it was.
std::vector<ResourceLocationPtr> CatalogRuntime::Locate(const std::string& key, const AssetMatch& match,
                                                        std::string& subObject, std::exception_ptr& error) {
    std::vector<ResourceLocationPtr> out;
    subObject.clear();
    const ContentCatalog* catalog = Catalog();
    if (!catalog) {
        error = std::make_exception_ptr(InvalidOperationError("The asset catalogue could not start: " + failure_));
        return out;
    }
    std::string base = key;
    // A sub-asset's runtime key is "guid[name]".
    if (key.size() > 2 && key.back() == ']')
        if (size_t open = key.find('['); open != std::string::npos && open > 0) {
            base = key.substr(0, open);
            // For "guid[white]" the length is 11 and `open` is 4, so the base is "guid" and the
            // sub-object is the 5 characters "white". A key like "[x]" has nothing before the
            // bracket and stays whole.
            subObject = key.substr(open + 1, key.size() - open - 2);
        }
    // Entries of the requested type come first. Only if there are none does the search accept any
    // type, and Acquire then decides whether a loaded object fits.
    if (const AssetType* exact = AssetRegistry::FindAssetType(match.typeName)) catalog->Locate(base, exact, out);
    if (out.empty()) catalog->Locate(base, nullptr, out);
    if (out.empty())
        error = std::make_exception_ptr(KeyNotFoundError("The asset catalogue '" + catalog->Name() +
                                                         "' has no entry with the key '" + key + "' (asked as " +
                                                         std::string(match.typeName) + ")."));
    return out;
}

bool CatalogRuntime::IsLoaded(const std::string& key, const AssetMatch& match) {
    // Checked before Locate, which would otherwise read the catalogue file just to answer this
    // question.
    if (!tried_ || !catalog_) return false;
    std::string sub;
    std::exception_ptr error;
    auto locations = Locate(key, match, sub, error);
    if (locations.empty()) return false;
    // Only the first location counts, and find() avoids leaving an empty entry behind.
    auto it = loaded_.find(locations.front()->InternalId());
    return it != loaded_.end() && !it->second.objects.empty();
}

// Adds one count to the asset and records it on `op`, but only on success. On failure it returns
// null with `error` set and leaves no count.
Object* CatalogRuntime::Acquire(detail::CatalogOperation& op, const ResourceLocation& location, const AssetMatch& match,
                                std::string_view subObject, std::exception_ptr& error) {
    const std::string id = location.InternalId();
    // Creates the entry if it is new, so a failed load has to erase it again.
    LoadedEntry& entry = loaded_[id];
    if (entry.objects.empty()) {
        std::string why;
        entry.objects = assets_.LoadOwned(id, why);
        if (entry.objects.empty()) {
            loaded_.erase(id);
            error = std::make_exception_ptr(InvalidOperationError("The asset '" + location.PrimaryKey() + "' (" + id +
                                                                  ") could not be loaded: " + why + "."));
            return nullptr;
        }
    }
    // The entry's own type comes first: a sprite entry asked for as any object gives its sprite, not the texture.
    Object* picked = nullptr;
    // A named sub-object skips this preference, and so does an entry typed as plain Object, whose
    // type would accept whatever comes first.
    const AssetType* own = location.ResourceType();
    if (subObject.empty() && own != &AssetTypeOf<Object>())
        for (const auto& ref : entry.objects)
            if (own->Accepts(ref.Get()) && (picked = match.pick(ref.Get()))) break;
    if (!picked) picked = AssetDatabase::Pick(entry.objects, match, subObject);
    if (!picked) {
        // Nobody holds the asset, so it is unloaded again. The objects are moved out first because
        // erasing destroys the entry that `entry` refers to.
        if (entry.refCount == 0) {
            auto objects = std::move(entry.objects);
            loaded_.erase(id);
            AssetDatabase::Unload(objects);
        }
        std::string what = subObject.empty() ? "is a " + location.ResourceType()->name
                                             : "has no sub-asset '" + std::string(subObject) + "' that is a " +
                                                   std::string(match.typeName);
        error = std::make_exception_ptr(InvalidOperationError("The asset '" + location.PrimaryKey() + "' " + what +
                                                              ", not a " + std::string(match.typeName) + "."));
        return nullptr;
    }
    ++entry.refCount;
    // An id is listed once per acquisition, so an operation that took the same asset twice gives
    // back both counts.
    op.heldEntries.push_back(id);
    return picked;
}

void CatalogRuntime::ReleaseHeld(detail::CatalogOperation& op) {
    for (const std::string& id : op.heldEntries) {
        auto it = loaded_.find(id);
        // An entry may already be gone after UnloadAll. One that others still count stays loaded:
        // with two holders the count drops from 2 to 1 and the loop moves on.
        if (it == loaded_.end() || --it->second.refCount > 0) continue;
        auto objects = std::move(it->second.objects);
        loaded_.erase(it);
        AssetDatabase::Unload(objects);
    }
    op.heldEntries.clear();
    for (const auto& instance : op.heldInstances)
        if (Object* o = instance.Get()) Object::Destroy(o);
    op.heldInstances.clear();
}

// Links both ways: the runtime can find the operation from the instance, and the operation's
// release destroys the instance.
void CatalogRuntime::TrackInstance(GameObject& instance, const std::shared_ptr<detail::CatalogOperation>& op) {
    instances_.push_back({Ref<GameObject>(&instance), op});
    op->heldInstances.emplace_back(&instance);
}

// Returns false for null, for an object that is not tracked and for one whose operation has
// already ended.
bool CatalogRuntime::ReleaseInstance(GameObject* instance) {
    if (!instance) return false;
    auto it = std::find_if(instances_.begin(), instances_.end(),
                           [&](const Instance& i) { return i.object.GetObjectId() == instance->GetObjectId(); });
    if (it == instances_.end()) return false;
    auto op = it->op.lock();
    instances_.erase(it);
    if (!op || op->released) return false;
    // The instance is going away, so the other handles' shares are dropped too: a count of 3
    // becomes 1, and the release below takes it to 0.
    op->refCount = 1;
    detail::ReleaseOperation(op, op->version);
    return true;
}

// Ends operations whose instance was destroyed without ReleaseInstance, so that the assets they
// hold are given back.
void CatalogRuntime::SweepInstances() {
    if (instances_.empty()) return;
    // Releases wait until the scan is over, so no releaser runs while erase_if is walking
    // instances_.
    std::vector<std::shared_ptr<detail::CatalogOperation>> orphans;
    std::erase_if(instances_, [&](const Instance& i) {
        auto op = i.op.lock();
        if (!op || op->released) return true;
        if (i.object.Get()) return false;
        orphans.push_back(std::move(op));
        return true;
    });
    for (auto& op : orphans) {
        op->refCount = 1;
        detail::ReleaseOperation(op, op->version);
    }
}

// Gives 0 for an asset that is not loaded; the key is the internal id, not an address or GUID.
int CatalogRuntime::ReferenceCount(const std::string& internalId) const {
    auto it = loaded_.find(internalId);
    return it == loaded_.end() ? 0 : it->second.refCount;
}

// Destroys only the GameObjects among the loaded objects, at once; the entries and their counts
// stay in the table.
void CatalogRuntime::DestroyTemplates() {
    for (auto& [id, entry] : loaded_)
        for (const auto& ref : entry.objects)
            if (auto* go = dynamic_cast<GameObject*>(ref.Get())) Object::DestroyImmediate(go);
}

// Unloads everything whatever its count and returns to the untried state, so the next Catalog()
// call reads the file again.
void CatalogRuntime::UnloadAll() {
    // With the table emptied first, an operation released from here on finds no entry and does not
    // unload the same objects again.
    auto loaded = std::move(loaded_);
    loaded_.clear();
    for (auto& [id, entry] : loaded)
        AssetDatabase::Unload(entry.objects);
    instances_.clear();
    catalog_.reset();
    tried_ = false;
    failure_.clear();
    initOp_.reset();
}

}  // namespace engine
