#include "framework/persistence/SessionCounter.h"

namespace game {

SessionCounter::SessionCounter(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void SessionCounter::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
