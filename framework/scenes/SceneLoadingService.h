#pragma once
// Every scene change of the game goes through this service: one load at a time, behind the loading panel, run as
// a routine on the persistent update context so that it survives the change. For a mode it first preloads the
// asset labels the caller names for the mode and runs the mode's preparation, so that the new scene's components find
// their assets loaded when they are created.
//
// IsLoading is set from the load routine's first step, which runs inside the call that starts it, until its last:
// callers that start scene changes test it first and drop their request while it is set. A load that fails (a
// label that cannot be preloaded, a preparation that throws, a scene the engine does not know) is logged here,
// hides the panel and clears IsLoading, so the game can go on, and stops the routine with the error: a caller
// awaiting it sees the error at its co_await and need only react to it (what it does not catch is logged again).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/startup/IGameService.h"

namespace engine {
class AsyncOperation;
}

namespace game {

class UpdateContext;

class SceneLoadingService : public IGameService {
public:
    /// Keeps the update context that hosts the load routines.
    explicit SceneLoadingService(UpdateContext& updateContext);
    SceneLoadingService(const SceneLoadingService&) = delete;
    SceneLoadingService& operator=(const SceneLoadingService&) = delete;

    /// Reports ready at once.
    void Initialize() override;

    /// True for the whole of a load.
    bool IsLoading() const { return _isLoading; }
    /// Starts LoadSceneRoutine(sceneName) on the update context, unless a load is running.
    void LoadScene(std::string sceneName);
    /// A plain scene load for the caller to await: no mode, no labels, no preparation. Ends at once, doing
    /// nothing, while another load runs.
    engine::Routine LoadSceneRoutine(std::string sceneName);
    /// A mode's scene load for the caller to await: the mode's asset labels are preloaded one after another,
    /// then `beforeSceneLoad` runs (it may be empty), then the scene loads. Ends at once while another load runs.
    engine::Routine LoadModeSceneRoutine(std::vector<std::string> modeLabels, std::string sceneName,
                                         std::function<void()> beforeSceneLoad);

private:
    /// The load itself: reveal, labels, preparation, the scene held at 90 % until it may activate, two frames
    /// and the end of a frame for the new scene to settle, then hide.
    engine::Routine LoadSceneRoutine(std::string sceneName, std::vector<std::string> modeLabels, bool preloadModeLabels,
                                     std::function<void()> beforeSceneLoad);
    engine::Routine PreloadModeLabels(std::vector<std::string> labels, std::string sceneName);
    /// LoadSceneRoutine for LoadScene, which nobody awaits: a failure has been logged and there is nobody to tell.
    engine::Routine LoadSceneUnawaited(std::string sceneName);
    /// Hides the panel and frees the service for the next load.
    void EndLoad();

    engine::Ref<UpdateContext> _coroutineRunner;
    std::shared_ptr<engine::AsyncOperation> _loadSceneOperation;
    bool _isLoading = false;
};

}  // namespace game
