#include "framework/input/MobileInputService.h"

namespace game {

void MobileInputService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
