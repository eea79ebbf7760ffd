/*
 * Runs a scene change as one coroutine, from revealing the loading panel to asking it to hide. The
 * public calls are thin wrappers that choose the arguments of the private four-argument
 * LoadSceneRoutine, where the work is done. `_isLoading` is the gate: it is set before the first
 * suspension, and EndLoad clears it on success and on failure alike. An error inside the load is
 * caught, logged, cleaned up after and then thrown on to whoever awaits.
 */
#include "framework/scenes/SceneLoadingService.h"

#include <exception>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneManager.h"
#include "framework/assets/AssetProvider.h"
#include "framework/loading/LoadingScreenManager.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"

namespace game {

SceneLoadingService::SceneLoadingService(UpdateContext& updateContext) : _coroutineRunner(&updateContext) {}

void SceneLoadingService::Initialize() {
    onInitialized.Invoke();
}

void SceneLoadingService::LoadScene(std::string sceneName) {
    if (_isLoading) return;
    // Once the update context is gone the request is dropped, and since no routine has started the
    // service stays free.
    if (UpdateContext* runner = _coroutineRunner.Get()) runner->StartRoutine(LoadSceneUnawaited(std::move(sceneName)));
}

// Ends the error here; escaping to the update context, it would be logged a second time.
engine::Routine SceneLoadingService::LoadSceneUnawaited(std::string sceneName) {
    engine::Routine load = LoadSceneRoutine(std::move(sceneName));
    try {
        co_await load;
    } catch (...) {
        // Logged by the load itself.
    }
}

engine::Routine SceneLoadingService::LoadSceneRoutine(std::string sceneName) {
    engine::Routine load = LoadSceneRoutine(std::move(sceneName), {}, false, {});
    co_await load;
}

engine::Routine SceneLoadingService::LoadModeSceneRoutine(std::vector<std::string> modeLabels, std::string sceneName,
                                                          std::function<void()> beforeSceneLoad) {
    // Passes true even for an empty label list, so the preparation still runs.
    engine::Routine load =
        LoadSceneRoutine(std::move(sceneName), std::move(modeLabels), true, std::move(beforeSceneLoad));
    co_await load;
}

// Parameters are taken by value because the coroutine outlives the call that starts it; references
// could dangle after the first wait.
engine::Routine SceneLoadingService::LoadSceneRoutine(std::string sceneName, std::vector<std::string> modeLabels,
                                                      bool preloadModeLabels, std::function<void()> beforeSceneLoad) {
    // Nothing suspends between the test and the set, so two callers cannot both get through.
    if (_isLoading) co_return;
    _isLoading = true;
    if (LoadingScreenManager* panel = LoadingScreenManager::Instance()) panel->RevealLoadingScreen();

    std::exception_ptr failure;
    try {
        if (preloadModeLabels) {
            // `sceneName` is copied here, not moved, as the scene load below still needs it.
            engine::Routine labels = PreloadModeLabels(std::move(modeLabels), sceneName);
            co_await labels;
            if (beforeSceneLoad) beforeSceneLoad();
        } else {
            ServiceLocator::GetService<AssetProvider>().SetExpectedPreloadContext({}, sceneName);
        }

        std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(sceneName);
        if (!operation)  // the engine has said why
            throw engine::InvalidOperationError("SceneLoadingService: the scene '" + sceneName + "' cannot be loaded.");
        _loadSceneOperation = operation;
        // Must precede the waits: with activation held, progress stops at 0.9, and IsDone cannot
        // become true until activation is allowed.
        operation->SetAllowSceneActivation(false);
        // The waits see the operation through a plain pointer (`operation` keeps it alive in this frame) and
        // poll it: a lambda owning a shared_ptr inside co_await is destroyed twice by g++ 12.
        engine::AsyncOperation* load = operation.get();
        co_await engine::WaitUntil([load] { return load->GetProgress() >= 0.9f; });
        load->SetAllowSceneActivation(true);
        co_await engine::WaitUntil([load] { return load->IsDone(); });
        // The new scene's objects run their first frames behind the panel.
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        co_await engine::EndOfFrame{};
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) engine::Debug::LogException(failure);
    // Comes before the rethrow, so a caller that catches the error already finds IsLoading false
    // and may start another load.
    EndLoad();
    if (failure) std::rethrow_exception(failure);
}

engine::Routine SceneLoadingService::PreloadModeLabels(std::vector<std::string> labels, std::string sceneName) {
    if (labels.empty()) co_return;  // the diagnostic context stays as the previous load set it
    AssetProvider& assets = ServiceLocator::GetService<AssetProvider>();
    // Set before the first preload, so the context is in place even if a label fails. The first
    // failing label throws and the rest are not tried.
    assets.SetExpectedPreloadContext(labels, sceneName);
    for (const std::string& label : labels) {
        engine::Routine preload = assets.PreloadLabelRoutine(label);
        co_await preload;
    }
}

void SceneLoadingService::EndLoad() {
    // This only asks the panel to leave; it may still be on screen when the next load is accepted.
    if (LoadingScreenManager* panel = LoadingScreenManager::Instance()) panel->HideLoadingScreen();
    _loadSceneOperation.reset();
    _isLoading = false;
}

}  // namespace game
