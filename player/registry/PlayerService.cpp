#include "player/registry/PlayerService.h"

namespace game {

void PlayerService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
