#include "framework/scenes/SceneLoadingService.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneManager.h"
#include "framework/startup/UpdateContext.h"

namespace game {

SceneLoadingService::SceneLoadingService(UpdateContext& updateContext) : _coroutineRunner(&updateContext) {}

void SceneLoadingService::Initialize() {
    onInitialized.Invoke();
}

void SceneLoadingService::LoadScene(std::string sceneName) {
    if (_isLoading) return;
    if (UpdateContext* runner = _coroutineRunner.Get()) runner->StartRoutine(LoadSceneRoutine(std::move(sceneName)));
}

engine::Routine SceneLoadingService::LoadSceneRoutine(std::string sceneName) {
    if (_isLoading) co_return;
    _isLoading = true;
    auto operation = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!operation) {  // an unknown scene; the engine has logged it
        _isLoading = false;
        co_return;
    }
    _loadSceneOperation = operation;
    operation->SetAllowSceneActivation(false);
    // The waits see the operation through a plain pointer (this frame keeps it alive) and poll it rather than
    // `co_await *operation`: g++ 12 copies an awaited lvalue, and mishandles awaited temporaries that own things.
    engine::AsyncOperation* load = operation.get();
    co_await engine::WaitUntil([load] { return load->GetProgress() >= 0.9f; });
    load->SetAllowSceneActivation(true);
    co_await engine::WaitUntil([load] { return load->IsDone(); });
    // Let the new scene's objects run their first frames before the load counts as over.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    _loadSceneOperation.reset();
    _isLoading = false;
}

}  // namespace game
