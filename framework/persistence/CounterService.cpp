#include "framework/persistence/CounterService.h"

namespace game {

void CounterService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
