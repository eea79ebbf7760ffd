/*
 * Keeps the claimed placement ids in memory and writes them to the save service as JSON.
 * Initialize must run first: an id set before it would be saved over the stored list.
 */
#include "monetization/rewards/RewardedAdSaveSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "framework/persistence/JsonHelper.h"
#include "framework/persistence/SaveLoadService.h"

namespace game {

RewardedAdSaveSystem::RewardedAdSaveSystem(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void RewardedAdSaveSystem::Initialize() {
    // Loaded before the event, so listeners already see the saved ids.
    LoadRewards();
    onInitialized.Invoke();
}

void RewardedAdSaveSystem::LoadRewards() {
    const std::string json = _saveLoad.GetString(SAVE_KEY);
    if (json.empty()) return;
    try {
        _receivedRewards = JsonHelper::ListFromJson<std::string>(json);
    } catch (const std::exception& error) {
        // A damaged record must not stop the game: every free first reward counts as pending again.
        engine::Debug::LogError(std::string("RewardedAdSaveSystem: unreadable \"") + SAVE_KEY + "\" (" + error.what() +
                                "); free first rewards start over");
        // The damaged record stays in the save until the next new id overwrites it.
        _receivedRewards.clear();
    }
}

bool RewardedAdSaveSystem::HasReceivedFirstReward(const std::string& adPlacementId) const {
    return std::find(_receivedRewards.begin(), _receivedRewards.end(), adPlacementId) != _receivedRewards.end();
}

void RewardedAdSaveSystem::SetFirstRewardReceived(const std::string& adPlacementId) {
    // This check keeps the ids unique and avoids a needless save.
    if (HasReceivedFirstReward(adPlacementId)) return;
    _receivedRewards.push_back(adPlacementId);
    // The whole list is rewritten for each new id, so the saved record matches memory after the
    // call.
    _saveLoad.Set(SAVE_KEY, JsonHelper::ListToJson(_receivedRewards));
}

}  // namespace game
