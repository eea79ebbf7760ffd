#include "framework/input/DesktopInputService.h"

namespace game {

void DesktopInputService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
