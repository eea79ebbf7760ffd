#include "framework/persistence/TimestampService.h"

namespace game {

TimestampService::TimestampService(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void TimestampService::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
