#include "modes/levels/WorldsDataService.h"

namespace game {

void WorldsDataService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
