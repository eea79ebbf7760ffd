#pragma once
// Higher jumps: while on, the player's jump height carries the "spring" multiplier and the bike shows its coil.
#include "player/bonuses/Bonus.h"

namespace game {

class PlayerBikeStats;
class SpingBonusConfig;

class SpringBonus : public Bonus {
public:
    /// Key of the jump-height modifier.
    static constexpr const char* MODIFIER_KEY = "spring";

    SpringBonus(SpingBonusConfig& config, PlayerService* playerService, PlayerBikeStats& bikeStats);

    void UpdateViewState() override;

protected:
    void SwitchSceneEffect(BonusInteractorsHolder& holder, bool active) override;
    void ApplyStats(bool active, bool instant) override;

private:
    SpingBonusConfig& _springConfig;
    PlayerBikeStats& _bikeStats;
};

}  // namespace game
