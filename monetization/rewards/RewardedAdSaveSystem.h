#pragma once
// Remembers, across runs, the placements whose free first reward was taken: the list of their ids is saved under
// "first_free_rewards" as {"Items":[...]}. Nothing ever takes an id off the list.
#include <string>
#include <vector>

#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;

class RewardedAdSaveSystem : public IGameService {
public:
    static constexpr const char* SAVE_KEY = "first_free_rewards";

    explicit RewardedAdSaveSystem(SaveLoadService& saveLoad);
    /// Loads the list, then reports ready.
    void Initialize() override;

    /// The free first reward of `adPlacementId` was taken.
    bool HasReceivedFirstReward(const std::string& adPlacementId) const;
    /// Adds the id and saves the list; an id already there changes and saves nothing.
    void SetFirstRewardReceived(const std::string& adPlacementId);

private:
    void LoadRewards();

    std::vector<std::string> _receivedRewards;
    SaveLoadService& _saveLoad;
};

}  // namespace game
