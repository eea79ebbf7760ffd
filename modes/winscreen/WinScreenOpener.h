#pragma once
// Opens the win screen when the last checkpoint is reached: the win canvas on, the game canvas off and the
// player's input off. Follows the checkpoints set up before its first frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/checkpoints/CheckpointsManager.h"

namespace game {

class WinScreenOpener : public engine::Component {
    ENGINE_COMPONENT(WinScreenOpener)

public:
    void Start() override;
    void OnDestroy() override;
    /// Swaps the canvases and switches input off.
    void Open();

private:
    engine::Ref<CheckpointsManager> _checkpointsManager;
    engine::Ref<engine::GameObject> _winScreenCanvas;
    engine::Ref<engine::GameObject> _gameCanvas;
    engine::Ref<Checkpoint> _last;
    engine::EventToken _token;
};

}  // namespace game
