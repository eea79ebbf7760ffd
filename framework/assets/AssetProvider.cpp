#include "framework/assets/AssetProvider.h"

namespace game {

engine::Task<void> AssetProvider::InitializationTask() {
    if (!_initializationTask.IsValid()) {
        // The catalogue starts asynchronously: it is done on the next frame at the earliest.
        engine::TaskCompletionSource<void> started;
        std::weak_ptr<int> alive = _lifetime;
        engine::Delay(0).ContinueWith([this, alive, started](const engine::Task<void>& wait) {
            if (!wait.IsCompletedSuccessfully() || alive.expired()) {
                started.TrySetCanceled();
                return;
            }
            _isInitialized = true;
            started.TrySetResult(std::monostate{});
        });
        _initializationTask = started.GetTask();
    }
    return _initializationTask;
}

void AssetProvider::Initialize() {
    std::weak_ptr<int> alive = _lifetime;
    InitializationTask().ContinueWith([this, alive](const engine::Task<void>& start) {
        if (alive.expired() || start.IsCanceled()) return;
        onInitialized.Invoke();
    });
}

}  // namespace game
