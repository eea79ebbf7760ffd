#pragma once
// Every scene change goes through this service: one load at a time, run as a routine on the persistent update
// context so that it survives the change. IsLoading holds from the routine's first step to its last; callers that
// start scene changes test it first and drop their request while it is set.
#include <memory>
#include <string>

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
    /// Reports ready at once.
    void Initialize() override;

    /// True for the whole of a load.
    bool IsLoading() const { return _isLoading; }
    /// Starts LoadSceneRoutine(sceneName) on the update context, unless a load is running.
    void LoadScene(std::string sceneName);
    /// A plain scene load for the caller to run (or await): it replaces every loaded scene and ends one frame
    /// pair after the new scene is active. Ends at once, doing nothing, while another load runs.
    engine::Routine LoadSceneRoutine(std::string sceneName);

private:
    engine::Ref<UpdateContext> _coroutineRunner;
    std::shared_ptr<engine::AsyncOperation> _loadSceneOperation;
    bool _isLoading = false;
};

}  // namespace game
