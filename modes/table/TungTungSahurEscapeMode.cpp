#include "modes/table/TungTungSahurEscapeMode.h"

#include "framework/audio/AudioManager.h"
#include "player/stats/PlayerBikeStats.h"

namespace game {

TungTungSahurEscapeMode::TungTungSahurEscapeMode(PlayerBikeStats& playerBikeStats)
    : _playerBikeStats(playerBikeStats) {}

void TungTungSahurEscapeMode::OnEnterMode() {
    _maxSpeedDefault = _playerBikeStats.maxSpeed.BaseValue();
    _playerBikeStats.maxSpeed.ChangeBaseValue(MAX_SPEED_IN_MODE);
    _jumpHeightDefault = _playerBikeStats.jumpHeight.BaseValue();
    _playerBikeStats.jumpHeight.ChangeBaseValue(JUMP_HEIGHT_IN_MODE);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(audio->GetClips().horrorMusic, 0);
}

void TungTungSahurEscapeMode::OnExitMode() {
    _playerBikeStats.maxSpeed.ChangeBaseValue(_maxSpeedDefault);
    _playerBikeStats.jumpHeight.ChangeBaseValue(_jumpHeightDefault);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(audio->GetClips().backgroundMusic, 0);
}

}  // namespace game
