#pragma once
// Bike and rider drawn as a ghost on their own collision layer; no stat changes.
#include "player/bonuses/Bonus.h"

namespace game {

class GhostBonus : public Bonus {
public:
    GhostBonus(BonusConfig& config, PlayerService* playerService);

    void UpdateViewState() override;

protected:
    void SwitchSceneEffect(BonusInteractorsHolder& holder, bool active) override;
    void ApplyStats(bool, bool) override {}
};

}  // namespace game
