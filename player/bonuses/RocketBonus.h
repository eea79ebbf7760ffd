#pragma once
// More top speed and acceleration: while on, the player's two stats carry the "rocket" multipliers, eased in and
// out over half a second, and the bike shows its rocket.
#include "engine/tween/Tween.h"
#include "player/bonuses/Bonus.h"

namespace game {

class PlayerBikeStats;
class RocketBonusConfig;

class RocketBonus : public Bonus {
public:
    /// Key of the speed and acceleration modifiers.
    static constexpr const char* MODIFIER_KEY = "rocket";
    /// Seconds the modifiers take to reach their new value.
    static constexpr float TWEEN_DURATION = 0.5f;

    RocketBonus(RocketBonusConfig& config, PlayerService* playerService, PlayerBikeStats& bikeStats);
    /// Stops the modifier tweens, which write through this bonus.
    ~RocketBonus() override;

    void UpdateViewState() override;

protected:
    void SwitchSceneEffect(BonusInteractorsHolder& holder, bool active) override;
    void ApplyStats(bool active, bool instant) override;

private:
    void KillTweens();

    RocketBonusConfig& _rocketConfig;
    PlayerBikeStats& _bikeStats;
    engine::Tween _maxSpeedTween;
    engine::Tween _accelerationTween;
};

}  // namespace game
