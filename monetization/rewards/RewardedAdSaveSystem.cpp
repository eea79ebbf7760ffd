#include "monetization/rewards/RewardedAdSaveSystem.h"

namespace game {

RewardedAdSaveSystem::RewardedAdSaveSystem(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void RewardedAdSaveSystem::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
