#pragma once
// Loads sprites named by catalogue references for the picture components (AsyncSpriteImage): at most
// MaxParallelLoads at a time, in request order, each loaded sprite kept in a cache by its asset GUID for the rest
// of the run (sprites loaded here are never released). A request answered from the cache calls back before
// Request returns; a queued or running request can be cancelled through its handle.
//
// Requests for one sprite are not merged while its load runs: each one that starts before the cache holds the
// sprite loads it too and gets its own callback.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"

namespace engine {
class Sprite;
}

namespace game {

struct SpriteRequestHandle;

class SpriteLoader : public IGameService {
public:
    /// Catalogue loads running at once; further requests wait their turn.
    static constexpr int MaxParallelLoads = 3;

    /// One request: queued, then loading, then done (or dropped once cancelled while queued).
    class SpriteRequest {
    public:
        int32_t Id = 0;
        engine::AssetReferenceSprite Reference;
        std::string Key;                                ///< the reference's asset GUID
        std::function<void(engine::Sprite*)> Callback;  ///< empty once cancelled
        bool IsCancelled = false;
        engine::AsyncOperationHandle<engine::Sprite*> Operation;
    };

    /// Built without arguments.
    SpriteLoader() = default;
    SpriteLoader(const SpriteLoader&) = delete;
    SpriteLoader& operator=(const SpriteLoader&) = delete;

    /// Reports ready at once.
    void Initialize() override;

    /// Calls `onLoaded` with the sprite once it is loaded: at once when it is cached (the handle is then
    /// invalid), else when its load completes (a failed load is logged and calls nothing). An invalid reference
    /// gives an invalid handle and no call; a missing callback is an argument error.
    SpriteRequestHandle Request(const engine::AssetReferenceSprite& reference,
                                std::function<void(engine::Sprite*)> onLoaded);
    /// Drops the request's callback: a queued request never loads, a running one still fills the cache.
    void Cancel(const SpriteRequestHandle& handle);

    ///@name State, for diagnostics and tests
    int ActiveCount() const { return static_cast<int>(_active.size()); }
    int PendingCount() const { return static_cast<int>(_pending.size()); }

private:
    void PumpQueue();
    void StartLoad(const std::shared_ptr<SpriteRequest>& request);
    void OnOperationCompleted(const std::shared_ptr<SpriteRequest>& request,
                              const engine::AsyncOperationHandle<engine::Sprite*>& handle);
    static void Deliver(const SpriteRequest& request, engine::Sprite* sprite);
    engine::Sprite* Cached(const std::string& key) const;

    std::deque<std::shared_ptr<SpriteRequest>> _pending;
    std::vector<std::shared_ptr<SpriteRequest>> _active;
    std::unordered_map<std::string, engine::Ref<engine::Sprite>> _cache;
    int32_t _nextHandleId = 0;
    engine::Lifetime _lifetime;  // load callbacks check it before touching this
};

/// Names one request of SpriteLoader, for cancelling it.
struct SpriteRequestHandle {
    std::shared_ptr<SpriteLoader::SpriteRequest> Request;

    /// True when the handle names a request.
    bool IsValid() const { return Request != nullptr; }
    /// The handle that names no request.
    static const SpriteRequestHandle Invalid;
};

inline const SpriteRequestHandle SpriteRequestHandle::Invalid{};

}  // namespace game
