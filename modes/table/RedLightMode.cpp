/*
 * Holds the bike to the mode's top speed and acceleration between entry and exit, keeping the
 * replaced base values in two fields.
 */
#include "modes/table/RedLightMode.h"

#include "player/stats/PlayerBikeStats.h"

namespace game {

RedLightMode::RedLightMode(PlayerBikeStats& playerBikeStats) : _playerBikeStats(playerBikeStats) {}

void RedLightMode::OnEnterMode() {
    _maxSpeedDefault = _playerBikeStats.maxSpeed.BaseValue();
    _playerBikeStats.maxSpeed.ChangeBaseValue(MAX_SPEED_IN_MODE);
    _accelerationDefault = _playerBikeStats.acceleration.BaseValue();
    _playerBikeStats.acceleration.ChangeBaseValue(ACCELERATION_IN_MODE);
}

// Needs an OnEnterMode before it, which fills the two fields written back here.
void RedLightMode::OnExitMode() {
    _playerBikeStats.maxSpeed.ChangeBaseValue(_maxSpeedDefault);
    _playerBikeStats.acceleration.ChangeBaseValue(_accelerationDefault);
}

}  // namespace game
