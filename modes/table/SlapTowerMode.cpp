/*
 * Trades the bike's base top speed and acceleration for the mode's on entry and puts the saved
 * ones back on exit.
 */
#include "modes/table/SlapTowerMode.h"

#include "player/stats/PlayerBikeStats.h"

namespace game {

SlapTowerMode::SlapTowerMode(PlayerBikeStats& playerBikeStats) : _playerBikeStats(playerBikeStats) {}

// A second entry without an exit between would save 14 and 30 as the defaults.
void SlapTowerMode::OnEnterMode() {
    _maxSpeedDefault = _playerBikeStats.maxSpeed.BaseValue();
    _playerBikeStats.maxSpeed.ChangeBaseValue(MAX_SPEED_IN_MODE);
    _accelerationDefault = _playerBikeStats.acceleration.BaseValue();
    _playerBikeStats.acceleration.ChangeBaseValue(ACCELERATION_IN_MODE);
}

void SlapTowerMode::OnExitMode() {
    _playerBikeStats.maxSpeed.ChangeBaseValue(_maxSpeedDefault);
    _playerBikeStats.acceleration.ChangeBaseValue(_accelerationDefault);
}

}  // namespace game
