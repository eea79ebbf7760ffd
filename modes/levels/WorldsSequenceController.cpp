#include "modes/levels/WorldsSequenceController.h"

namespace game {

WorldsSequenceController::WorldsSequenceController(LevelService& levelService) : _levelService(levelService) {}

void WorldsSequenceController::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
