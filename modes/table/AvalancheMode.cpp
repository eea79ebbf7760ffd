/*
 * Sets the jump-height base on entry, after reading the current base into _jumpHeightDefault, and
 * writes that remembered value back on exit.
 */
#include "modes/table/AvalancheMode.h"

#include "player/stats/PlayerBikeStats.h"

namespace game {

AvalancheMode::AvalancheMode(PlayerBikeStats& playerBikeStats) : _playerBikeStats(playerBikeStats) {}

void AvalancheMode::OnEnterMode() {
    _jumpHeightDefault = _playerBikeStats.jumpHeight.BaseValue();
    _playerBikeStats.jumpHeight.ChangeBaseValue(JUMP_HEIGHT_IN_MODE);
}

void AvalancheMode::OnExitMode() {
    _playerBikeStats.jumpHeight.ChangeBaseValue(_jumpHeightDefault);
}

}  // namespace game
