/*
 * Saves the bike's base top speed and acceleration on entry, puts the mode's own in their place
 * and writes the saved pair back on exit.
 */
#include "modes/table/JumpRopeMode.h"

#include "player/stats/PlayerBikeStats.h"

namespace game {

JumpRopeMode::JumpRopeMode(PlayerBikeStats& playerBikeStats) : _playerBikeStats(playerBikeStats) {}

void JumpRopeMode::OnEnterMode() {
    // Read before the write below, or the exit would give back 8.
    _maxSpeedDefault = _playerBikeStats.maxSpeed.BaseValue();
    _playerBikeStats.maxSpeed.ChangeBaseValue(MAX_SPEED_IN_MODE);
    _accelerationDefault = _playerBikeStats.acceleration.BaseValue();
    _playerBikeStats.acceleration.ChangeBaseValue(ACCELERATION_IN_MODE);
}

void JumpRopeMode::OnExitMode() {
    _playerBikeStats.maxSpeed.ChangeBaseValue(_maxSpeedDefault);
    _playerBikeStats.acceleration.ChangeBaseValue(_accelerationDefault);
}

}  // namespace game
