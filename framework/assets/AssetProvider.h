#pragma once
// The one service through which game code reaches the label-addressed asset catalogue.
//
// Unlike every other service it reports ready later than Initialize: onInitialized is raised once the catalogue
// has finished starting (also when that failed), never inside the call. For now the catalogue has nothing to load;
// its start still completes on a later frame, as a real one does.
#include <memory>

#include "engine/core/Task.h"
#include "framework/startup/IGameService.h"

namespace game {

class AssetProvider : public IGameService {
public:
    /// Built without arguments; the catalogue starts on first need.
    AssetProvider() = default;
    AssetProvider(const AssetProvider&) = delete;
    AssetProvider& operator=(const AssetProvider&) = delete;

    /// Starts the catalogue if it is not started; onInitialized follows when it has started.
    void Initialize() override;
    /// The catalogue's start, begun on first read; it never completes with an error.
    engine::Task<void> InitializationTask();
    /// True once the catalogue has started.
    bool IsInitialized() const { return _isInitialized; }

private:
    engine::Task<void> _initializationTask;
    bool _isInitialized = false;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // continuations check it before touching this
};

}  // namespace game
