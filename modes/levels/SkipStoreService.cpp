#include "modes/levels/SkipStoreService.h"

namespace game {

void SkipStoreService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
