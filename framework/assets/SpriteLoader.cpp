/*
 * Takes requests from a waiting queue through a few running loads into a cache. PumpQueue starts
 * loads while slots are free; a completion frees its slot, caches and delivers a sprite that
 * arrived, and pumps again, so the queue moves on without a per-frame update. A request object is
 * shared by the queue, the load's callback and the caller's handle, which is how Cancel reaches it
 * at any stage.
 */
#include "framework/assets/SpriteLoader.h"

#include <algorithm>

#include "engine/assets/Addressables.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/StringFormat.h"
#include "engine/render/Sprite.h"

namespace game {

void SpriteLoader::Initialize() {
    onInitialized.Invoke();
}

SpriteRequestHandle SpriteLoader::Request(const engine::AssetReferenceSprite& reference,
                                          std::function<void(engine::Sprite*)> onLoaded) {
    if (!onLoaded) throw engine::ArgumentNullError("onLoaded");
    if (!reference.RuntimeKeyIsValid()) return SpriteRequestHandle::Invalid;
    const std::string& key = reference.AssetGUID();
    if (engine::Sprite* cached = Cached(key)) {
        onLoaded(cached);
        return SpriteRequestHandle::Invalid;
    }
    auto request = std::make_shared<SpriteRequest>();
    request->Id = ++_nextHandleId;
    request->Reference = reference;
    request->Key = key;
    request->Callback = std::move(onLoaded);
    _pending.push_back(request);
    PumpQueue();
    return SpriteRequestHandle{request};
}

void SpriteLoader::Cancel(const SpriteRequestHandle& handle) {
    if (!handle.IsValid()) return;
    // The request stays where it is: a queued one still counts as pending until PumpQueue reaches
    // it and drops it.
    handle.Request->Callback = nullptr;
    handle.Request->IsCancelled = true;
}

void SpriteLoader::PumpQueue() {
    while (ActiveCount() < MaxParallelLoads && !_pending.empty()) {
        std::shared_ptr<SpriteRequest> request = std::move(_pending.front());
        // Popped before any delivery, because a callback may call Request, which adds to the queue
        // and enters PumpQueue again.
        _pending.pop_front();
        if (request->IsCancelled) continue;
        if (engine::Sprite* cached = Cached(request->Key)) {
            // Another request loaded it while this one waited.
            Deliver(*request, cached);
            continue;
        }
        StartLoad(request);
    }
}

void SpriteLoader::StartLoad(const std::shared_ptr<SpriteRequest>& request) {
    // Listed before the load starts, so that the completion finds it in `_active` to remove,
    // however soon it comes.
    _active.push_back(request);
    request->Operation = engine::Addressables::LoadAssetAsync<engine::Sprite>(request->Reference);
    const engine::OwnerRef alive = _lifetime;
    request->Operation.Completed([this, alive, request](const engine::AsyncOperationHandle<engine::Sprite*>& handle) {
        if (alive.IsAlive()) OnOperationCompleted(request, handle);
    });
}

void SpriteLoader::OnOperationCompleted(const std::shared_ptr<SpriteRequest>& request,
                                        const engine::AsyncOperationHandle<engine::Sprite*>& handle) {
    // The slot is freed before delivery, so a request made inside the callback can start in it.
    std::erase(_active, request);
    engine::Sprite* sprite = handle.Status() == engine::AsyncOperationStatus::Succeeded ? handle.Result() : nullptr;
    if (sprite) {
        // The handle is never released: the sprite stays loaded, and cached, for the rest of the run.
        _cache[request->Key] = sprite;
        // The cache already holds the sprite here, so a callback that asks for the same one is
        // answered at once.
        if (!request->IsCancelled) Deliver(*request, sprite);
    } else {
        engine::Debug::LogError(
            engine::Format("SpriteLoader: failed to load sprite {0}: {1}", request->Key, handle.ErrorMessage()));
        if (handle.IsValid()) engine::Addressables::Release(handle);
    }
    PumpQueue();
}

void SpriteLoader::Deliver(const SpriteRequest& request, engine::Sprite* sprite) {
    if (!request.Callback) return;
    // A failing receiver must not stop the queue behind it.
    try {
        request.Callback(sprite);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

engine::Sprite* SpriteLoader::Cached(const std::string& key) const {
    auto found = _cache.find(key);
    return found == _cache.end() ? nullptr : found->second.Get();
}

}  // namespace game
